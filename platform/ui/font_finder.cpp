/*
 * Asks fontconfig for the best match to a family name and accepts it only if its first family name
 * is the one asked for, ignoring case. Answers are remembered behind a mutex.
 */
#include "platform/ui/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <map>
#include <mutex>

namespace eng {

std::string FontFinder::Find(const std::string& family) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard lock(mutex);
  if (auto it = known.find(family); it != known.end()) return it->second;

  std::string path;
  if (FcInit()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* foundFamily = nullptr;
    FcChar8* file = nullptr;
    // fontconfig always answers with something; only a font of the asked family counts.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(foundFamily), family.c_str()) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    // The file name belongs to the match, so it is copied into path before this.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  // Misses are kept as empty paths, so a font installed while the process runs is not found after
  // an earlier miss.
  known[family] = path;
  return path;
}

}  // namespace eng
