#include "data/gp_localize_mgr.h"

#include "kit/fun.h"

#include "data/text_table_parser.h"
#include "platform/services/device_info.h"

namespace parlor {

bool GPLocalizeMgr::OnInit(std::string_view fileData, std::string* fault) {
  localizedText.clear();
  auto result = TextTableParser::Parse(fileData, systemLanguage());
  for (const std::string& note : result.notes) Fun::LogWarning(note);
  localizedText = std::move(result.value.texts);
  isReady = result.Ok();
  if (!isReady && fault) *fault = result.Message();
  return isReady;
}

const std::string& GPLocalizeMgr::GetLocalizedValue(const std::string& key) const {
  auto it = localizedText.find(key);
  return it == localizedText.end() ? missingTextString : it->second;
}

const std::string& GPLocalizeMgr::systemLanguage() {
  if (_systemLanguage.empty()) _systemLanguage = eng::DeviceInfo::SystemLanguage();
  return _systemLanguage;
}

eng::Script GPLocalizeMgr::CurFont() {
  const std::string& language = systemLanguage();
  if (language == "ChineseSimplified" || language == "Chinese" || language == "English") return chineseFont;
  if (language == "Thai") return thaiFont;
  return otherFont;
}

}  // namespace parlor
