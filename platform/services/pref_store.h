#pragma once
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

// Integers and texts under text keys, kept in one SQLite file. Every write reaches the file before
// it returns, so a killed process loses nothing it was told is stored. A store that cannot be read
// logs and answers with the caller's default. When the file can take no more writes (read-only, a
// full disk) the store goes on in memory from what the file held, says so once, and leaves the file
// as it was.
class PrefStore {
 public:
  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The store the game uses; the app opens it at start ("prefs.db" in the data folder).
  static PrefStore& Main();

  // Opens or creates the file. A file that is not a readable database is moved aside (renamed
  // "<path>.corrupt-<date>") and the store starts empty. One that can be read but not written is
  // copied into memory (IsKept() is false). Anything but a regular file in its place (a folder, a
  // pipe, a device) is left alone, never opened. False when no store could be opened.
  bool Open(const std::string& path);
  // An empty store in memory, for a run whose file could not be opened: nothing is kept.
  void OpenInMemory();
  void Close();
  bool IsOpen() const;
  const std::string& Path() const { return path_; }
  // False while what is written cannot reach the file.
  bool IsKept() const;

  // A stored value of the other kind reads as the default, like an absent one.
  int GetInt(std::string_view key, int defaultValue = 0);
  bool SetInt(std::string_view key, int value);
  // Writes several integers together: the file gets all of them or none.
  bool SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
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
  // Runs a change; when the file refuses it for good, goes on in memory and runs it there.
  template <typename Work>
  bool Write(const char* what, std::string_view key, Work work);
  bool SwitchToMemory(const std::string& reason);
  // A copy in memory of a file that can be read but not written; nothing when it cannot be read.
  static std::unique_ptr<Db> ReadIntoMemory(const std::string& path);

  mutable std::mutex mutex_;
  std::unique_ptr<Db> db_;
  std::string path_;
  bool kept_ = true;
};

}  // namespace eng
