/*
 * Checks a link's scheme, then passes it to the installed handler or, without one, to a new
 * xdg-open process. The handler is shared state behind a mutex.
 */
#include "platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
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

bool SpawnOpener(const std::string& url) {
  char program[] = "xdg-open";
  // argv needs writable characters, hence the copies. The link stays one argument, with no shell
  // to split it.
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  // Searches PATH. Success means only that the process started; its exit status is not looked at.
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("could not start xdg-open for a link: error " + std::to_string(error));
    return false;
  }
  // Reap the opener when it ends so no zombie is left behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  const bool controlFree =
      std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return controlFree && (StartsWithNoCase(url, "mailto:") || StartsWithNoCase(url, "http://") ||
                         StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "market:"));
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("link not opened: only mailto:, http(s): and market: links are opened");
    return false;
  }
  Handler handler;
  {
    OpenerState& s = State();
    std::lock_guard lock(s.mutex);
    // Copied under the lock but called after it is released, so a handler may itself call
    // SetHandler without deadlock.
    handler = s.handler;
  }
  const std::string text(url);
  if (handler) {
    handler(text);
    return true;
  }
  return SpawnOpener(text);
}

void UrlOpener::SetHandler(Handler handler) {
  OpenerState& s = State();
  std::lock_guard lock(s.mutex);
  s.handler = std::move(handler);
}

}  // namespace eng
