#include "platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/base/log.h"

extern char** environ;

namespace eng {
namespace {

struct OpenerState {
  std::mutex mutex;
  UrlOpener::Handler handler;
};

OpenerState& State() {
  static OpenerState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

using Watch = std::shared_ptr<std::atomic<UrlOpenState>>;

Watch Outcome(UrlOpenState state) { return std::make_shared<std::atomic<UrlOpenState>>(state); }

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, parlor_open_link, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
// clang-format on

// A page opens a link in a new tab of its browser.
Watch SpawnOpener(const std::string& url) {
  const bool opened = parlor_open_link(url.c_str()) != 0;
  if (!opened) Log::Warning("the browser did not open a link (a blocked pop-up?)");
  return Outcome(opened ? UrlOpenState::Opened : UrlOpenState::Failed);
}
#else
Watch SpawnOpener(const std::string& url) {
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("could not start xdg-open for a link: error " + std::to_string(error));
    return Outcome(UrlOpenState::Failed);
  }
  Watch watch = Outcome(UrlOpenState::Running);
  // Reap the opener when it ends so no zombie is left behind; its exit status says whether it opened the link.
  std::thread([pid, watch] {
    int status = 0;
    const bool ended = waitpid(pid, &status, 0) == pid;
    const bool opened = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!opened)
      Log::Warning("xdg-open could not open a link" + (ended && WIFEXITED(status)
                                                           ? ": exit status " + std::to_string(WEXITSTATUS(status))
                                                           : std::string()));
    watch->store(opened ? UrlOpenState::Opened : UrlOpenState::Failed);
  }).detach();
  return watch;
}
#endif

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  const bool controlFree =
      std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return controlFree && (StartsWithNoCase(url, "mailto:") || StartsWithNoCase(url, "http://") ||
                         StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "market:"));
}

bool UrlOpener::Open(std::string_view url) { return OpenWatched(url)->load() != UrlOpenState::Failed; }

UrlOpenWatch UrlOpener::OpenWatched(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("link not opened: only mailto:, http(s): and market: links are opened");
    return Outcome(UrlOpenState::Failed);
  }
  return HandOn(std::string(url));
}

UrlOpenWatch UrlOpener::OpenFileWatched(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Warning("file not opened: no such file " + path);
    return Outcome(UrlOpenState::Failed);
  }
  return HandOn(FileAddress(path));
}

UrlOpenWatch UrlOpener::HandOn(const std::string& text) {
  Handler handler;
  {
    OpenerState& s = State();
    std::lock_guard lock(s.mutex);
    handler = s.handler;
  }
  if (handler) return Outcome(handler(text) ? UrlOpenState::Opened : UrlOpenState::Failed);
  return SpawnOpener(text);
}

std::string UrlOpener::FileAddress(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string full = (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
  std::string address = "file://";
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : full) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || (c != 0 && std::strchr("/-._~", c))) {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 15];
    }
  }
  return address;
}

void UrlOpener::SetHandler(Handler handler) {
  OpenerState& s = State();
  std::lock_guard lock(s.mutex);
  s.handler = std::move(handler);
}

}  // namespace eng
