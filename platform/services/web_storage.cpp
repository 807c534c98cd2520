#include "platform/services/web_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, parlor_persist, (), {
  var s = Module.parlorPersist || (Module.parlorPersist = {running: false, again: false});
  if (s.running) { s.again = true; return; }
  s.running = true;
  FS.syncfs(false, function(error) {
    s.running = false;
    if (error) console.warn("Palette Parlor: the browser's storage could not be written: " + error);
    if (Module.onPersisted) Module.onPersisted(!error);
    if (s.again) { s.again = false; _parlor_persist_again(); }
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void parlor_persist_again() { parlor_persist(); }
#endif

void WebStorage::Persist() {
#ifdef __EMSCRIPTEN__
  parlor_persist();
#endif
}

}  // namespace eng
