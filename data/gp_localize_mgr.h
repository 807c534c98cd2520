#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "kit/ya_single_mono.h"
#include "platform/ui/font_cache.h"

namespace parlor {

// The text table of the device's language and the font to draw it with. Display texts are fetched
// by key ("ID_101" ...); a key that is not in the table gives an empty text.
class GPLocalizeMgr : public YaSingleMono<GPLocalizeMgr> {
 public:
  // The fonts of the scene: Chinese (also for English), Thai, and the rest.
  eng::Script chineseFont = eng::Script::Han;
  eng::Script thaiFont = eng::Script::Thai;
  eng::Script otherFont = eng::Script::Latin;

  // Loads the table from the whole "MultiLanguage.txt". A repeated key or a line without a text for
  // the language in use fails the load: the texts before that line stay, the table is not ready, and
  // `fault` (when given) says where.
  bool OnInit(std::string_view fileData, std::string* fault = nullptr);

  const std::string& GetLocalizedValue(const std::string& key) const;
  bool GetIsReady() const { return isReady; }
  // The device's language name, read once and kept for the run.
  const std::string& systemLanguage();
  eng::Script CurFont();

 private:
  std::unordered_map<std::string, std::string> localizedText;
  bool isReady = false;
  std::string missingTextString;
  std::string _systemLanguage;
};

}  // namespace parlor
