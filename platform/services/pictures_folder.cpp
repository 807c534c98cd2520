#include "platform/services/pictures_folder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/base/log.h"
#include "platform/services/file_system.h"

namespace eng {
namespace {

// The leading dot also keeps these files out of ListFiles().
constexpr const char* kPartialPrefix = ".saving-";

// The process number at the start of "<pid>.png"; nothing for another shape.
std::optional<long> PidOf(const std::string& rest) {
  size_t digits = 0;
  while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // "1234.png" and a bare "1234" give 1234, "12a.png" gives nothing. The scan stops after 10
  // digits, so a longer run fails here as well, because the next character is not a dot.
  if (digits == 0 || (digits < rest.size() && rest[digits] != '.')) return std::nullopt;
  const long pid = std::strtol(rest.substr(0, digits).c_str(), nullptr, 10);
  // Zero is refused because kill() takes it to mean the caller's own process group, not a process.
  return pid > 0 ? std::optional<long>(pid) : std::nullopt;
}

// A process that exists, even one of another user's that cannot be signalled.
bool ProcessRunning(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// An empty path means no override. The mutex guards the path, so read and write it only under the
// lock.
struct Override {
  std::mutex mutex;
  std::string path;
};

Override& Current() {
  static Override current;
  return current;
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// A shell word of the file: quotes dropped, backslash escapes taken literally.
std::string Unquote(std::string_view value) {
  std::string out;
  bool quoted = false;
  // "$HOME/My Pics" in quotes followed by # note yields $HOME/My Pics: blanks and # end the word
  // only outside quotes. A backslash at the very end is kept as it is.
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') quoted = !quoted;
    else if (c == '\\' && i + 1 < value.size()) out += value[++i];
    else if (!quoted && (c == ' ' || c == '\t' || c == '#')) break;
    else out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> PicturesFolder::FromUserDirs(std::string_view text, const std::string& home) {
  std::optional<std::string> found;
  size_t start = 0;
  // The last line needs no newline: end becomes the text's size, start moves one past it and the
  // loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    if (line.rfind(kKey, 0) != 0) continue;
    // With home /home/u, "$HOME/Pics" loses its first 5 characters and becomes /home/u/Pics. A
    // value that is neither absolute nor under $HOME clears what an earlier line had set.
    const std::string value = Unquote(std::string_view(line).substr(kKey.size()));
    // The later line wins, as when the shell reads the file.
    if (value.rfind("$HOME/", 0) == 0) found = home + value.substr(5);
    else if (value == "$HOME") found = home;
    else if (!value.empty() && value[0] == '/') found = value;
    else found.reset();
  }
  // Callers append "/" and a name, so a trailing slash is dropped; a lone "/" stays.
  if (found && found->size() > 1 && found->back() == '/') found->pop_back();
  return found;
}

std::string PicturesFolder::UserPicturesDir() {
  const std::string home = FileSystem::HomeDir();
  std::string config;
  // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') config = xdg;
  else if (!home.empty()) config = home + "/.config";
  const std::string userDirs = config + "/user-dirs.dirs";
  if (!config.empty() && FileSystem::Exists(userDirs))
    if (std::optional<std::string> text = FileSystem::ReadText(userDirs))
      if (std::optional<std::string> pictures = FromUserDirs(*text, home)) return *pictures;
  // Reached when the file is absent, unreadable or names no usable folder.
  return (home.empty() ? FileSystem::DataDir() : home) + "/Pictures";
}

// The lock is released before UserPicturesDir() reads the environment and the disk. An override is
// returned as given, without the subfolder.
std::string PicturesFolder::Path() {
  {
    std::lock_guard lock(Current().mutex);
    if (!Current().path.empty()) return Current().path;
  }
  return UserPicturesDir() + "/" + kSubfolder;
}

void PicturesFolder::SetPath(std::string path) {
  std::lock_guard lock(Current().mutex);
  Current().path = std::move(path);
}

void PicturesFolder::Reset() { SetPath({}); }

// The time is local but held as if it were UTC, so gmtime_r is right here; localtime_r would add
// the zone's offset a second time. The clock time 14:03:09 becomes 14.03.09, and two calls within
// one second give the same text.
std::string PicturesFolder::TimeStamp(std::chrono::sys_seconds local) {
  const std::time_t t = local.time_since_epoch().count();
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &parts);
  return text;
}

std::optional<std::string> PicturesFolder::PlaceNew(const std::string& source, const std::string& folder,
                                                    const std::string& stem, const std::string& ext) {
  constexpr int kMostTries = 1000;
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string target = folder + "/" + stem + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ext;
    // A hard link is made only under a free name, so no file is ever replaced.
    if (::link(source.c_str(), target.c_str()) == 0) {
      ::unlink(source.c_str());
      return target;
    }
    if (errno == EEXIST) continue;
    // Folders that cannot hold links (a browser page's answer EMLINK): rename, after looking that the name is free.
    if ((errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK || errno == ENOSYS) &&
        !FileSystem::Exists(target) && ::rename(source.c_str(), target.c_str()) == 0)
      return target;
    Log::Error("PicturesFolder: cannot place " + source + " as " + target + ": " + std::strerror(errno));
    ::unlink(source.c_str());
    return std::nullopt;
  }
  Log::Error("PicturesFolder: every name for " + stem + ext + " in " + folder + " is taken");
  ::unlink(source.c_str());
  return std::nullopt;
}

// One process gets the same path each time for a given folder and extension, so it can have only
// one such partial file under way at once.
std::string PicturesFolder::PartialPath(const std::string& folder, std::string_view ext) {
  return folder + "/" + kPartialPrefix + std::to_string(::getpid()) + std::string(ext);
}

int PicturesFolder::ClearAbandonedPartials(const std::string& folder) {
  int cleared = 0;
  // Checked first because List() logs an error on failure, and a folder that does not exist yet is
  // normal.
  if (!FileSystem::IsDirectory(folder)) return cleared;
  const std::string prefix = kPartialPrefix;
  for (const std::string& name : FileSystem::List(folder).value_or(std::vector<std::string>{})) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::optional<long> pid = PidOf(name.substr(prefix.size()));
    // This process's own partial file is kept too, since its number belongs to a running process.
    // If a dead game's number has been reused, the file stays until a later call finds that
    // process gone.
    if (!pid || ProcessRunning(*pid)) continue;
    if (FileSystem::DeleteFile(folder + "/" + name)) {
      Log::Info("PicturesFolder: cleared " + name + ", left half-written by a game that stopped");
      ++cleared;
    }
  }
  return cleared;
}

// Returns full paths in the sorted order of List(). The extension is compared case-sensitively,
// and a name made up of the extension alone does not count.
std::vector<std::string> PicturesFolder::ListFiles(const std::string& folder, std::string_view ext) {
  std::vector<std::string> files;
  if (!FileSystem::IsDirectory(folder)) return files;
  for (const std::string& name : FileSystem::List(folder).value_or(std::vector<std::string>{}))
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0 && name[0] != '.')
      files.push_back(folder + "/" + name);
  return files;
}

}  // namespace eng
