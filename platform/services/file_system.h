#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Files and folders of the host. Every operation reports failure through its result and logs an
// error naming the path; none throws.
class FileSystem {
 public:
  // The packed assets shipped with the game: the override if one is set, else the installed copy beside
  // the executable (InstalledAssetsDir), else the build-time folder of a development tree.
  static std::string AssetsDir();
  // `share/palette-parlor` next to the executable's `bin/` folder; empty when there is no such folder.
  static std::string InstalledAssetsDir();
  // Where the build keeps what it makes for the assets (the fonts) in a development tree.
  static std::string BuildAssetsDir();
  static void SetAssetsDir(std::string path);
  // The folder for data kept across runs: $XDG_DATA_HOME/palette-parlor, else
  // ~/.local/share/palette-parlor, unless overridden (the app's --data-dir). Not created here.
  static std::string DataDir();
  static void SetDataDir(std::string path);
  // The folder for files that may be thrown away: $XDG_CACHE_HOME/palette-parlor, else
  // ~/.cache/palette-parlor, unless overridden. Not created here.
  static std::string CacheDir();
  static void SetCacheDir(std::string path);
  // The folder for logs kept across runs: $XDG_STATE_HOME/palette-parlor, else
  // ~/.local/state/palette-parlor, unless overridden. Not created here.
  static std::string StateDir();
  static void SetStateDir(std::string path);
  // $HOME, else the account's home folder; empty when there is none.
  static std::string HomeDir();
  // Forgets every override.
  static void ResetDirs();

  // Joins a relative path that came from outside under a folder. Refuses empty, absolute or ".."
  // parts and NUL bytes, so the result never leaves the folder.
  static std::optional<std::string> SafeJoin(std::string_view folder, std::string_view relative);

  // Why `path` cannot be read as a data file: empty when it is a regular file of at most maxBytes.
  // Pipes, devices and folders are refused before anything is read, so a read never blocks or grows.
  static std::string CheckDataFile(const std::string& path, std::uint64_t maxBytes);

  // Reading refuses anything but a regular file (see CheckDataFile).
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
  static std::optional<std::string> ReadText(const std::string& path);
  // Replaces the file as a whole: readers see the old content or the new, never a part.
  static bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  static bool WriteText(const std::string& path, std::string_view text);
  static bool AppendText(const std::string& path, std::string_view text);

  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path);
  // Deletes one file; true when no file is there afterwards (also when there was none).
  static bool DeleteFile(const std::string& path);
  // Deletes a folder and everything in it; symbolic links inside are removed, not followed. True when
  // nothing is there afterwards.
  static bool DeleteFolder(const std::string& path);
  // Names of the entries in a folder, sorted.
  static std::optional<std::vector<std::string>> List(const std::string& path);
};

}  // namespace eng
