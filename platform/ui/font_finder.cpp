#include "platform/ui/font_finder.h"

#include <strings.h>

#include <map>
#include <mutex>

#include "platform/services/file_system.h"

namespace eng {

std::string FontFinder::FileOf(const std::string& family) {
  static const std::pair<const char*, const char*> shipped[] = {
      {"DejaVu Sans", "DejaVuSans.ttf"}, {"WenQuanYi Micro Hei", "wqy-microhei.ttc"}, {"Loma", "Loma.otf"}};
  for (const auto& [name, file] : shipped)
    if (strcasecmp(name, family.c_str()) == 0) return file;
  return {};
}

std::string FontFinder::Find(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard lock(mutex);
  if (auto it = known.find(family); it != known.end()) return it->second;

  std::string path;
  if (const std::string file = FileOf(family); !file.empty()) {
    // Assets given with --assets-dir may come without fonts: the installed ones, then the build's, stand in.
    for (const std::string& folder :
         {FileSystem::AssetsDir(), FileSystem::InstalledAssetsDir(), FileSystem::BuildAssetsDir()}) {
      if (folder.empty()) continue;
      const std::string candidate = folder + "/fonts/" + file;
      if (FileSystem::Exists(candidate)) {
        path = candidate;
        break;
      }
    }
  }
  known[family] = path;
  return path;
}

}  // namespace eng
