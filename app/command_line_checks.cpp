#include "app/command_line_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace parlor {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestWord = 120;
constexpr std::size_t kKeptOfLongWord = 60;

}  // namespace

std::string CommandLineChecks::Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // When the current folder cannot be read, the path comes back as given. The tidying works on the
  // text alone: "/a/b/../c" becomes "/a/c" whether or not b exists.
  return ec ? path : absolute.lexically_normal().string();
}

std::string CommandLineChecks::Shorten(const std::string& line) {
  std::string out;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = line.find_first_of(" \t\n", start);
    if (end == std::string::npos) end = line.size();
    const std::size_t length = end - start;
    // A word of 120 characters stays whole; one of 121 becomes its first 60 and "...(121
    // characters)".
    if (length > kLongestWord)
      out += line.substr(start, kKeptOfLongWord) + "...(" + std::to_string(length) + " characters)";
    else out += line.substr(start, length);
    if (end < line.size()) out += line[end];
    start = end + 1;
  }
  return out;
}

std::optional<int> CommandLineChecks::PositiveCount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "4x" reads as 4 with `at` short
  // of the end; a number too large for int sets `error`.
  if (text.empty() || error != std::errc() || at != end || value < 1) return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> CommandLineChecks::WindowSize(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const auto width = PositiveCount(text.substr(0, x)), height = PositiveCount(text.substr(x + 1));
  if (!width || !height || *width < kMinWindowWidth || *height < kMinWindowHeight || *width > kMaxWindowSide ||
      *height > kMaxWindowSide)
    return std::nullopt;
  return std::pair(*width, *height);
}

std::string CommandLineChecks::WhyNotWritable(const std::string& path) {
  const fs::path file(path);
  std::error_code ec;
  // Only a regular file is written: opening a pipe waits for a reader, a device is no picture.
  struct stat info {};
  const bool existed = ::stat(path.c_str(), &info) == 0;
  if (existed && S_ISDIR(info.st_mode)) return "is a folder";
  if (existed && S_ISFIFO(info.st_mode)) return "is a named pipe, not a regular file";
  if (existed && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))) return "is a device, not a regular file";
  if (existed && !S_ISREG(info.st_mode)) return "is not a regular file";
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
  // Trying is the only sure test (permissions, read-only disks, special folders); a file made for
  // the test is removed at once. Non-blocking, should a pipe take the file's place meanwhile.
  const int fd = ::open(
      path.c_str(), existed ? (O_WRONLY | O_CLOEXEC | O_NONBLOCK) : (O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC), 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return {};
}

}  // namespace parlor
