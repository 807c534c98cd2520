#include "kit/game_settings.h"

#include <functional>
#include <map>
#include <set>

#include "platform/base/json.h"
#include "platform/base/utf8.h"

namespace parlor {
namespace {

GameSettings& CurrentSettings() {
  static GameSettings settings;
  return settings;
}

// The first setting the text gives twice: the reader itself would keep one of the two in silence.
std::optional<std::string> SettingGivenTwice(const std::string& text) {
  std::set<std::string> seen;
  std::optional<std::string> twice;
  const eng::Json::parser_callback_t note = [&](int depth, eng::Json::parse_event_t event, eng::Json& parsed) {
    if (event == eng::Json::parse_event_t::key && depth == 1 && !twice &&
        !seen.insert(parsed.get<std::string>()).second)
      twice = parsed.get<std::string>();
    return true;
  };
  const bool read = !eng::Json::parse(text, note, false).is_discarded();
  return read ? twice : std::nullopt;
}

}  // namespace

std::optional<GameSettings> GameSettings::Parse(const std::string& text, const std::string& source,
                                                std::string& error) {
  std::string parseError;
  const std::optional<eng::Json> parsed = eng::ParseJson(text, &parseError);
  if (!parsed) {
    // Only the place: the reader's own words quote the text around it, and the text holds keys.
    const std::size_t placeEnd = parseError.find(':');
    const bool placed = parseError.starts_with("line ") && placeEnd != std::string::npos;
    error = source + ": not valid JSON" + (placed ? " at " + parseError.substr(0, placeEnd) : std::string());
    return std::nullopt;
  }
  const eng::Json& json = *parsed;
  if (!json.is_object()) {
    error = source + ": the settings must be one JSON object";
    return std::nullopt;
  }
  if (const std::optional<std::string> twice = SettingGivenTwice(text)) {
    error = source + ": the setting \"" + eng::Utf8::Printable(*twice) + "\" is given twice";
    return std::nullopt;
  }
  GameSettings s;
  using Reader = std::function<bool(const eng::Json&)>;
  auto text_ = [](std::string& field) -> Reader {
    return [&field](const eng::Json& v) {
      if (!v.is_string()) return false;
      field = v.get<std::string>();
      return true;
    };
  };
  const std::map<std::string, Reader> readers = {
      {"environment",
       [&s](const eng::Json& v) {
         if (!v.is_string()) return false;
         const auto name = v.get<std::string>();
         if (name == "Dev") s.environment = Environment::Dev;
         else if (name == "Production") s.environment = Environment::Production;
         else return false;
         return true;
       }},
      {"loadLocal",
       [&s](const eng::Json& v) {
         if (!v.is_boolean()) return false;
         s.loadLocal = v.get<bool>();
         return true;
       }},
      {"defaultEase",
       [&s](const eng::Json& v) {
         if (!v.is_string()) return false;
         auto ease = eng::EaseFromName(v.get<std::string>());
         if (!ease || *ease == eng::Ease::Unset) return false;
         s.defaultEase = *ease;
         return true;
       }},
      {"assetServerBaseUrl", text_(s.assetServerBaseUrl)},
      {"analyticsProjectName", text_(s.analyticsProjectName)},
      {"analyticsAppKey", text_(s.analyticsAppKey)},
      {"analyticsServerUrl", text_(s.analyticsServerUrl)},
      {"adjustEventToken", text_(s.adjustEventToken)},
      {"termsUrl", text_(s.termsUrl)},
      {"privacyUrl", text_(s.privacyUrl)},
      {"verificationServiceUrl", text_(s.verificationServiceUrl)},
      {"verificationSigningKey", text_(s.verificationSigningKey)},
      {"packageId", text_(s.packageId)},
      {"regulationUrl", text_(s.regulationUrl)},
      {"channelName", text_(s.channelName)},
  };
  for (const auto& [key, value] : json.items()) {
    auto reader = readers.find(key);
    if (reader == readers.end()) {
      error = source + ": unknown setting \"" + eng::Utf8::Printable(key) + "\"";
      return std::nullopt;
    }
    if (!reader->second(value)) {
      error = source + ": setting \"" + key + "\" has a wrong value" +
              (key == "environment"   ? " (expected \"Dev\" or \"Production\")"
               : key == "loadLocal"   ? " (expected true or false)"
               : key == "defaultEase" ? " (expected an ease name such as \"OutQuad\")"
                                      : " (expected a text)");
      return std::nullopt;
    }
  }
  return s;
}

const GameSettings& GameSettings::Current() { return CurrentSettings(); }
void GameSettings::SetCurrent(GameSettings settings) { CurrentSettings() = std::move(settings); }

}  // namespace parlor
