#include "platform/host/web_page.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/base/guard.h"

namespace eng {
namespace {

WebPage::Probe& CurrentProbe() {
  static WebPage::Probe probe;
  return probe;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, parlor_set_title, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, parlor_show_ended, (), {
  if (Module.onGameEnded) Module.onGameEnded();
});
EM_JS(int, parlor_offer_download, (const char* path, const char* name, const char* type), {
  try {
    var bytes = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([bytes], {type: UTF8ToString(type)}));
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    return 1;
  } catch (e) {
    return 0;
  }
});
EM_JS(void, parlor_install_probe, (), {
  Module.parlorProbe = function(path) {
    var size = lengthBytesUTF8(path) + 1;
    var text = _malloc(size), rect = _malloc(16);
    stringToUTF8(path, text, size);
    var shown = _parlor_probe(text, rect);
    var r = shown ? {x: HEAPF32[rect >> 2], y: HEAPF32[(rect >> 2) + 1], w: HEAPF32[(rect >> 2) + 2],
                     h: HEAPF32[(rect >> 2) + 3], text: UTF8ToString(_parlor_probe_text())} : null;
    _free(text);
    _free(rect);
    return r;
  };
});
// clang-format on

std::string& ProbedText() {
  static std::string text;
  return text;
}

extern "C" EMSCRIPTEN_KEEPALIVE int parlor_probe(const char* path, float* rect) {
  std::optional<WebPage::Found> found;
  if (CurrentProbe()) Guarded("The page's probe", [&] { found = CurrentProbe()(path); });
  if (!found) return 0;
  rect[0] = found->rect.x, rect[1] = found->rect.y, rect[2] = found->rect.w, rect[3] = found->rect.h;
  ProbedText() = std::move(found->text);
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* parlor_probe_text() { return ProbedText().c_str(); }
#endif

bool WebPage::InBrowser() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

void WebPage::SetTitle(const std::string& title) {
#ifdef __EMSCRIPTEN__
  parlor_set_title(title.c_str());
#else
  (void)title;
#endif
}

void WebPage::ShowEnded() {
#ifdef __EMSCRIPTEN__
  parlor_show_ended();
#endif
}

bool WebPage::OfferDownload(const std::string& path, const std::string& name, const std::string& mimeType) {
#ifdef __EMSCRIPTEN__
  return parlor_offer_download(path.c_str(), name.c_str(), mimeType.c_str()) != 0;
#else
  (void)path, (void)name, (void)mimeType;
  return false;
#endif
}

}  // namespace eng

namespace eng {

void WebPage::SetProbe(Probe probe) {
  CurrentProbe() = std::move(probe);
#ifdef __EMSCRIPTEN__
  parlor_install_probe();
#endif
}

}  // namespace eng
