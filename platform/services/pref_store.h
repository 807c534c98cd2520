#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

// Integers and texts under text keys, kept in one SQLite file. Every write reaches the file before
// it returns, so a killed process loses nothing it was told is stored. A store that cannot be read
// logs and answers with the caller's default.
class PrefStore {
 public:
  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The store the game uses; the app opens it at start ("prefs.db" in the data folder).
  static PrefStore& Main();

  // Opens or creates the file. A file that is not a readable database is moved aside (renamed
  // "<path>.corrupt-<date>") and the store starts empty. False when no store could be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  const std::string& Path() const { return path_; }

  // A stored value of the other kind reads as the default, like an absent one.
  int GetInt(std::string_view key, int defaultValue = 0);
  bool SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Makes everything written so far survive a power loss as well.
  bool Save();

  // Runs SQLite's full integrity check; true when the file is sound.
  bool CheckIntegrity();

 private:
  struct Db;
  bool OpenLocked(const std::string& path);
  // Logs and answers false when no store is open.
  bool Ready(const char* what, std::string_view key) const;
  void CloseLocked();

  mutable std::mutex mutex_;
  std::unique_ptr<Db> db_;
  std::string path_;
};

}  // namespace eng
