#include "platform/services/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/base/log.h"

#ifndef PARLOR_DEFAULT_ASSETS_DIR
#define PARLOR_DEFAULT_ASSETS_DIR "assets"
#endif
#ifndef PARLOR_BUILD_ASSETS_DIR
#define PARLOR_BUILD_ASSETS_DIR "assets"
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Dirs {
  std::mutex mutex;
  std::string assets;
  std::string data;
  std::string cache;
  std::string state;
};

Dirs& Overrides() {
  static Dirs dirs;
  return dirs;
}

// With HOME=/home/u and no XDG folder this gives /home/u/.local/share/palette-parlor. The path is
// only worked out here; the folder is not created.
std::string DefaultDataDir() {
  // Relative XDG folders are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/palette-parlor";
  std::string home = FileSystem::HomeDir();
  if (home.empty()) {
    Log::Error("FileSystem: no home folder; keeping data in " + fs::temp_directory_path().string());
    return (fs::temp_directory_path() / "palette-parlor").string();
  }
  return home + "/.local/share/palette-parlor";
}

std::string DefaultCacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/palette-parlor";
  std::string home = FileSystem::HomeDir();
  // The "-cache" ending keeps this apart from the data folder when both fall back to the temporary
  // folder.
  if (home.empty()) return (fs::temp_directory_path() / "palette-parlor-cache").string();
  return home + "/.cache/palette-parlor";
}

std::string DefaultStateDir() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/palette-parlor";
  std::string home = FileSystem::HomeDir();
  if (home.empty()) return (fs::temp_directory_path() / "palette-parlor-state").string();
  return home + "/.local/state/palette-parlor";
}

// The result is always false, so callers can report and return in one statement. The error comes
// in as a value because later calls may overwrite errno.
bool Fail(const char* what, const std::string& path, int error) {
  Log::Error(std::string("FileSystem: cannot ") + what + " " + path + ": " + std::strerror(error));
  return false;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // write may take less than asked: of 10 bytes it may accept 4, and the next round then sends
    // the remaining 6.
    ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could spin without making progress.
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// What kind of thing a path is, for a refusal.
std::string NotRegular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(info.st_mode)) return "is a named pipe, not a regular file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a regular file";
  if (S_ISSOCK(info.st_mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

template <typename Buffer>
std::optional<Buffer> ReadWhole(const std::string& path) {
  // Non-blocking, so opening a pipe without a writer returns at once; the check below refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    Fail("read", path, errno);
    return std::nullopt;
  }
  Buffer buffer;
  struct stat info {};
  // Asks about the open descriptor rather than the path, so the file checked is the one read even
  // if the path is replaced meanwhile.
  const bool known = fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    const std::string why = known ? NotRegular(info) : std::strerror(errno);
    ::close(fd);
    Log::Error("FileSystem: cannot read " + path + ": " + why);
    return std::nullopt;
  }
  // The size is only a hint for the reservation. The loop reads to the end of the file, so one
  // that grows or reports size 0 is still read whole.
  if (info.st_size > 0) buffer.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved before close, which may change errno.
      int error = errno;
      ::close(fd);
      Fail("read", path, error);
      return std::nullopt;
    }
    if (got == 0) break;
    buffer.insert(buffer.end(), chunk, chunk + got);
  }
  ::close(fd);
  return buffer;
}

bool WriteAtomically(const std::string& path, const char* data, std::size_t size) {
  static std::atomic<unsigned> counter{0};
  // Process id and counter keep concurrent writers apart. The temporary file sits beside the
  // target because rename cannot cross file systems.
  std::string temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // O_EXCL refuses a name that already exists rather than writing into that file. The replaced
  // file ends up with this new file's mode, not its old one.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("write", path, errno);
  // The data reaches the disk before the new name does, so a crash leaves the old file or the new.
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  int error = errno;
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (ok) error = errno;
  ::unlink(temp.c_str());
  return Fail("write", path, error);
}

}  // namespace

std::string FileSystem::AssetsDir() {
  {
    Dirs& dirs = Overrides();
    std::lock_guard lock(dirs.mutex);
    if (!dirs.assets.empty()) return dirs.assets;
  }
  static const std::string installed = InstalledAssetsDir();
  return installed.empty() ? PARLOR_DEFAULT_ASSETS_DIR : installed;
}

std::string FileSystem::InstalledAssetsDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path shared = exe.parent_path().parent_path() / "share" / "palette-parlor";
  return fs::is_directory(shared, ec) ? shared.string() : std::string();
}

std::string FileSystem::BuildAssetsDir() { return PARLOR_BUILD_ASSETS_DIR; }

void FileSystem::SetAssetsDir(std::string path) {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  dirs.assets = std::move(path);
}

std::string FileSystem::DataDir() {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  // DefaultDataDir runs with the lock held, so it must not call a function that takes this mutex
  // again; std::mutex is not recursive.
  return dirs.data.empty() ? DefaultDataDir() : dirs.data;
}

void FileSystem::SetDataDir(std::string path) {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  dirs.data = std::move(path);
}

std::string FileSystem::CacheDir() {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  return dirs.cache.empty() ? DefaultCacheDir() : dirs.cache;
}

void FileSystem::SetCacheDir(std::string path) {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  dirs.cache = std::move(path);
}

std::string FileSystem::StateDir() {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  return dirs.state.empty() ? DefaultStateDir() : dirs.state;
}

void FileSystem::SetStateDir(std::string path) {
  Dirs& dirs = Overrides();
  std::lock_guard lock(dirs.mutex);
  dirs.state = std::move(path);
}

void FileSystem::ResetDirs() {
  SetAssetsDir({});
  SetDataDir({});
  SetCacheDir({});
  SetStateDir({});
}

std::optional<std::string> FileSystem::SafeJoin(std::string_view folder, std::string_view relative) {
  // The loop below eats up relative, so a copy is kept to show the whole path in a refusal.
  const std::string given(relative);
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    Log::Error("FileSystem: refused path \"" + given + "\" under " + std::string(folder) + ": " + why);
    return std::nullopt;
  };
  if (relative.starts_with('/')) return refuse("it is absolute");
  if (relative.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte");
  if (relative.find('\\') != std::string_view::npos) return refuse("it holds a backslash");
  std::string joined(folder);
  bool any = false;
  while (!relative.empty()) {
    std::size_t slash = relative.find('/');
    std::string_view part = relative.substr(0, slash);
    relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
    // Refused wherever it appears, even in "a/../b", which would stay inside the folder.
    if (part == "..") return refuse("it climbs out with \"..\"");
    // Empty and "." parts are dropped: "a//./b" under "/data" gives "/data/a/b".
    if (part.empty() || part == ".") continue;
    if (!joined.empty() && !joined.ends_with('/')) joined += '/';
    joined += part;
    any = true;
  }
  // Reached with "" or "./", where the result would be the folder itself.
  if (!any) return refuse("it names no file");
  return joined;
}

// An empty result means the file can be used. A file of exactly maxBytes still passes.
std::string FileSystem::CheckDataFile(const std::string& path, std::uint64_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "not found" : std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return NotRegular(info);
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    return "holds " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path) {
  return ReadWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> FileSystem::ReadText(const std::string& path) { return ReadWhole<std::string>(path); }

std::string FileSystem::HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // The entry belongs to the C library and may be overwritten by a later lookup; returning a
  // std::string copies the folder at once.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

bool FileSystem::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool FileSystem::WriteText(const std::string& path, std::string_view text) {
  return WriteAtomically(path, text.data(), text.size());
}

// Writes straight into the file, so unlike WriteText a failure partway can leave part of the text
// there.
bool FileSystem::AppendText(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("append to", path, errno);
  bool ok = WriteAll(fd, text.data(), text.size());
  int error = errno;
  // A close error is taken up only if the writes succeeded, so an earlier error is the one
  // reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok || Fail("append to", path, error);
}

bool FileSystem::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool FileSystem::IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Success is judged by the folder being there. ENOTDIR fills in when the call reported no error
  // but the path is not a folder.
  if (IsDirectory(path)) return true;
  return Fail("create folder", path, ec ? ec.value() : ENOTDIR);
}

bool FileSystem::DeleteFile(const std::string& path) {
  if (IsDirectory(path)) return Fail("delete", path, EISDIR);
  // A file that is already missing counts as deleted.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return Fail("delete", path, errno);
}

bool FileSystem::DeleteFolder(const std::string& path) {
  std::error_code ec;
  // A missing path is no error for remove_all, so deleting twice succeeds both times.
  fs::remove_all(path, ec);
  if (!ec) return true;
  return Fail("delete folder", path, ec.value());
}

std::optional<std::vector<std::string>> FileSystem::List(const std::string& path) {
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // An error partway discards the names gathered so far, so a caller never mistakes a partial list
  // for a full one.
  if (ec) {
    Fail("list", path, ec.value());
    return std::nullopt;
  }
  // Directory order is unspecified; sorting gives the same list for the same names.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng
