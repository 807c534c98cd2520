#include "platform/host/web_host.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/base/guard.h"

namespace eng {
namespace {

std::function<void(bool)>& VisibilityListener() {
  static std::function<void(bool)> listener;
  return listener;
}

#ifdef __EMSCRIPTEN__
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (VisibilityListener()) Guarded("The page's visibility", [&] { VisibilityListener()(!event->hidden); });
  return EM_FALSE;
}
#endif

}  // namespace

void WebHost::WatchVisibility(std::function<void(bool visible)> visible) {
  VisibilityListener() = std::move(visible);
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
#endif
}

void WebHost::Unwatch() {
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
#endif
  VisibilityListener() = nullptr;
}

bool WebHost::ShowsThroughGpu() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

}  // namespace eng
