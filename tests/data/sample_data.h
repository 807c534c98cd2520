#pragma once
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "data/data_validator.h"
#include "platform/base/json.h"

namespace parlor::sample {

// A level with every member the game reads; `extra` members (", \"Type\": 3" ...) take the place of
// those they name, or come last, so no member is given twice.
inline std::string Level(int index, const std::string& extra = "") {
  const std::string base = "\"" + std::to_string(index) + R"(": {"LevelIndex": )" + std::to_string(index) +
                           R"(, "TargetColor": [229, 95, 123], "YinYingColor": [160, 66, 86], "ColorName": "lv)" +
                           std::to_string(index) +
                           R"(", "Type": "KouHong", "OriginColorNum": [1, 1, 0], "IsOpenZhuangShi": 1,
      "OriginKouHong": 2, "OriginYanYing": 3, "OriginSaiHong": 1, "OriginMeiTong": 2, "OriginYanXian": 0,
      "OriginJiaJieMao": 1, "OriginMeiMao": 2, "OriginYiFu": -1, "OriginTouFa": 4, "OriginTouShi": 0,
      "OriginXiangLian": 3, "OriginErHuan": 1, "InterAdPos": [2, 4], "TouFaAdPos": [3], "YiFuAdPos": [1, 4],
      "TouShiAdPos": [], "ErHuanAdPos": [2], "XiangLianAdPos": [0]})";
  if (extra.empty()) return base;
  const eng::Json table = eng::Json::parse("{" + base + "}");
  eng::Json level = table.at(std::to_string(index));
  const eng::Json members = eng::Json::parse("{" + extra.substr(extra.find(',') + 1) + "}");
  for (const auto& [name, value] : members.items()) level[name] = value;
  return "\"" + std::to_string(index) + "\": " + level.dump();
}

// A colour table whose mixes are the averages of their drops.
inline const char* kColourTable =
    "214,40,76,229,95,123,167,40,78,224,77,107,183,40,77,193,77,109\n"
    "229,95,123,244,150,170,182,95,125,234,113,139,193,77,109,203,113,140\n"
    "167,40,78,182,95,125,120,40,80,193,77,109,151,40,79,161,77,110\n";

// A small complete data folder, file name -> text, that passes every check.
inline std::map<std::string, std::string> Files() {
  std::string texts = "Key\tChineseSimplified\tEnglish\tThai\n";
  for (const std::string& key : DataValidator::RequiredTextKeys()) texts += key + "\t中文\tEnglish\tไทย\n";
  return {
      {"MainConfig.json", R"({"showInter": 1, "showBanner": 1, "showReward": 1, "showAntiAddiction": 0,
                             "interTimeInterval": 30, "bannerPos": "bottom", "channelConfigs": []})"},
      {"MultiLanguage.txt", texts},
      {"TaskConfig.json", R"({"careDescribeData": [["<S>Hello!", "<M>This shade, please.", "<C>"]]})"},
      {"LevelConfig.json", "{" + Level(0) + ",\n" + Level(1) + "}"},
      {"lv0.csv", kColourTable},
      {"lv1.csv", kColourTable},
  };
}

inline FileSource SourceOf(const std::map<std::string, std::string>& files) {
  return [&files](const std::string& name, std::string&) -> std::optional<std::string> {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

inline const std::string kPackedDir = std::string(PARLOR_SOURCE_DIR) + "/assets/Local";

// A file of the game's packed configuration folder.
inline std::optional<std::string> ReadPacked(const std::string& name) {
  std::ifstream in(kPackedDir + "/" + name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace parlor::sample
