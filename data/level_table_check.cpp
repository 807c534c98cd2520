#include "data/level_table_check.h"

#include <algorithm>

#include "data/color_mix.h"
#include "data/color_table_check.h"
#include "data/config_parser.h"
#include "data/data_validator.h"
#include "data/level_maker.h"

namespace parlor {
namespace {

const char* const kFile = "LevelConfig.json";

// Members every level must spell out (the parser already insists on the three-value lists).
const char* const kRequired[] = {
    "ColorName",     "Type",          "IsOpenZhuangShi", "OriginKouHong",   "OriginYanYing",
    "OriginSaiHong", "OriginMeiTong", "OriginYanXian",   "OriginJiaJieMao", "OriginMeiMao",
    "OriginYiFu",    "OriginTouFa",   "OriginTouShi",    "OriginXiangLian", "OriginErHuan",
    "InterAdPos",    "TouFaAdPos",    "YiFuAdPos",       "TouShiAdPos",     "ErHuanAdPos",
    "XiangLianAdPos"};

// A variant index of the level and the art it picks from; accessories may say -1 for none.
struct IndexRule {
  const char* name;
  int LevelConfigData::*value;
  int VariantCounts::*count;
  bool noneAllowed;
};

const IndexRule kIndexRules[] = {
    {"OriginKouHong", &LevelConfigData::OriginKouHong, &VariantCounts::kouHong, false},
    {"OriginYanYing", &LevelConfigData::OriginYanYing, &VariantCounts::yanYing, false},
    {"OriginSaiHong", &LevelConfigData::OriginSaiHong, &VariantCounts::saiHong, false},
    {"OriginMeiTong", &LevelConfigData::OriginMeiTong, &VariantCounts::meiTong, false},
    {"OriginYanXian", &LevelConfigData::OriginYanXian, &VariantCounts::yanXian, false},
    {"OriginJiaJieMao", &LevelConfigData::OriginJiaJieMao, &VariantCounts::jiaJieMao, false},
    {"OriginMeiMao", &LevelConfigData::OriginMeiMao, &VariantCounts::meiMao, false},
    {"OriginYiFu", &LevelConfigData::OriginYiFu, &VariantCounts::yiFu, true},
    {"OriginTouFa", &LevelConfigData::OriginTouFa, &VariantCounts::touFa, true},
    {"OriginTouShi", &LevelConfigData::OriginTouShi, &VariantCounts::touShi, true},
    {"OriginXiangLian", &LevelConfigData::OriginXiangLian, &VariantCounts::xiangLian, true},
    {"OriginErHuan", &LevelConfigData::OriginErHuan, &VariantCounts::erHuan, true},
};

std::string List(const std::vector<int>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
  return text + "]";
}

// A colour table name is a plain file name in the same folder.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

}  // namespace

void LevelTableCheck::Check(const std::string& text, const FileSource& read) {
  auto parsed = ConfigParser::ParseLevelConfig(text, kFile);
  faults_.AddAll(parsed.faults);
  faults_.AddAll(parsed.notes);
  std::vector<std::string> ignored;
  auto json = JsonText::Parse(text, kFile, ignored);
  for (const auto& [index, level] : parsed.value) {
    const Json* raw = nullptr;
    if (json && json->is_object()) {
      auto it = json->find(std::to_string(index));
      if (it != json->end()) raw = &*it;
    }
    CheckLevel(index, level, raw, read);
  }
  levels_ = static_cast<int>(parsed.value.size());
}

void LevelTableCheck::CheckLevel(int index, const LevelConfigData& level, const Json* raw, const FileSource& read) {
  const std::string at = std::string(kFile) + ": /" + std::to_string(index);
  CheckMembers(at, index, level, raw);
  // A member that is missing, or not a text, is reported once (by the parser or above), not again here.
  if (!raw || !raw->is_object() || (raw->contains("ColorName") && (*raw)["ColorName"].is_string()))
    CheckColourTable(at, index, level.ColorName, read);
}

void LevelTableCheck::CheckMade(int first, int count) {
  for (int index = first; index < first + count && index <= LevelMaker::kLastLevel; ++index) {
    const LevelConfigData level = LevelMaker::Make(index);
    const std::string at = "made level " + std::to_string(index) + ": ";
    CheckMembers(at, index, level, nullptr);
    const std::vector<int>& recipe = level.OriginColorNum;
    const int drops = recipe.size() == 3 ? recipe[0] + recipe[1] + recipe[2] : 0;
    if ((drops != 2 && drops != 3) || std::count(recipe.begin(), recipe.end(), 0) > 1)
      Fault(at + "/OriginColorNum", ": " + List(recipe) + " is not 2 or 3 drops of two or three bases");
    auto rgb = [](const std::vector<int>& v) {
      return v.size() == 3 ? ColorMix::Rgb{v[0], v[1], v[2]} : ColorMix::Rgb{};
    };
    const ColorMix::Bases bases{rgb(level.OriginColor1), rgb(level.OriginColor2), rgb(level.OriginColor3)};
    if (drops > 0 && level.TargetColor != ColorMix::ToList(ColorMix::Mix(bases, rgb(recipe))))
      Fault(at + "/TargetColor", ": " + List(level.TargetColor) + " is not the mix of the recipe");
    if (level.YinYingColor != ColorMix::ToList(ColorMix::Shade(rgb(level.TargetColor))))
      Fault(at + "/YinYingColor", ": " + List(level.YinYingColor) + " is not the target's shading colour");
    ColorTableCheck::Check(LevelMaker::ColorTableText(level), level.ColorName + ".csv (made)", faults_);
    ++made_;
  }
}

void LevelTableCheck::CheckMembers(const std::string& at, int index, const LevelConfigData& level, const Json* raw) {
  for (const char* name : kRequired) {
    if (raw && raw->is_object() && !raw->contains(name)) Fault(at + "/" + name, ": missing");
  }
  if (raw && raw->contains("LevelIndex") && level.LevelIndex != index) {
    Fault(at + "/LevelIndex", ": is " + std::to_string(level.LevelIndex) + " under the key " + std::to_string(index));
  }
  CheckColour(at, "TargetColor", level.TargetColor);
  CheckColour(at, "YinYingColor", level.YinYingColor);
  // A member that is missing, or not a text, is reported once (above, or by the parser), not again here.
  auto givenText = [raw](const char* name) {
    return !raw || !raw->is_object() || (raw->contains(name) && (*raw)[name].is_string());
  };
  if (givenText("Type") && level.Type != "YanYing" && level.Type != "KouHong" && level.Type != "SaiHong") {
    Fault(at + "/Type", ": " + FaultList::Quote(level.Type) +
                            " is none of \"YanYing\" (eyeshadow), \"KouHong\" (lipstick), \"SaiHong\" (blush)");
  }
  const std::vector<int>& recipe = level.OriginColorNum;
  if (recipe.size() == 3) {
    if (std::any_of(recipe.begin(), recipe.end(), [](int n) { return n < 0; })) {
      Fault(at + "/OriginColorNum", ": " + List(recipe) + " holds a negative count");
    } else if (int best = DataValidator::BestRecipeProgress(recipe); best != 100) {
      Fault(at + "/OriginColorNum", ": the recipe " + List(recipe) + " can reach only " + std::to_string(best) +
                                        "% on the board, which counts the three latest drops (use 1 to 3 drops)");
    }
  }
  if (level.IsOpenZhuangShi != 0 && level.IsOpenZhuangShi != 1) {
    Fault(at + "/IsOpenZhuangShi", ": is " + std::to_string(level.IsOpenZhuangShi) + "; use 1 (accessory steps) or 0");
  }
  for (const IndexRule& rule : kIndexRules) {
    CheckIndex(at, rule.name, level.*rule.value, counts_.*rule.count, rule.noneAllowed);
  }
  const VariantCounts& c = counts_;
  CheckPositions(at, "InterAdPos", level.InterAdPos, c.accessorySteps, "accessory steps");
  CheckPositions(at, "TouFaAdPos", level.TouFaAdPos, c.touFa, "hair cards");
  CheckPositions(at, "YiFuAdPos", level.YiFuAdPos, c.yiFu, "clothes cards");
  CheckPositions(at, "TouShiAdPos", level.TouShiAdPos, c.touShi, "headwear cards");
  CheckPositions(at, "ErHuanAdPos", level.ErHuanAdPos, c.erHuan, "earring cards");
  CheckPositions(at, "XiangLianAdPos", level.XiangLianAdPos, c.xiangLian, "necklace cards");
}

void LevelTableCheck::CheckColour(const std::string& at, const char* name, const std::vector<int>& rgb) {
  if (std::any_of(rgb.begin(), rgb.end(), [](int v) { return v < 0 || v > 255; })) {
    Fault(at + "/" + name, ": " + List(rgb) + " goes beyond 0..255");
  }
}

void LevelTableCheck::CheckIndex(const std::string& at, const char* name, int value, int count, bool noneAllowed) {
  if (value >= 0 && value < count) return;
  if (noneAllowed && value == -1) return;
  Fault(at + "/" + name, ": " + std::to_string(value) + " is not a variant; use " +
                             (noneAllowed ? "-1 (none) or " : "") + "0 to " + std::to_string(count - 1));
}

void LevelTableCheck::CheckPositions(const std::string& at, const char* name, const std::vector<int>& positions,
                                     int count, const char* what) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    int p = positions[i];
    std::string place = at + "/" + name + "/" + std::to_string(i);
    if (p < 0 || p >= count) {
      Fault(place, ": " + std::to_string(p) + " is beyond the " + std::to_string(count) + " " + what + " (0 to " +
                       std::to_string(count - 1) + ")");
    } else if (std::find(positions.begin(), positions.begin() + i, p) != positions.begin() + i) {
      Fault(place, ": " + std::to_string(p) + " is listed twice");
    }
  }
}

void LevelTableCheck::CheckColourTable(const std::string& at, int index, const std::string& colorName,
                                       const FileSource& read) {
  if (!IsPlainName(colorName)) {
    Fault(at + "/ColorName", ": " + FaultList::Quote(colorName) + " is not a plain file name in this folder");
    return;
  }
  std::string file = colorName + ".csv";
  if (!tables_.insert(file).second) return;
  std::string why;
  auto text = read(file, why);
  if (!text) {
    Fault(file, ": cannot be read" + (why.empty() ? "" : " (" + why + ")") + "; level " + std::to_string(index) +
                    " names it");
    return;
  }
  ColorTableCheck::Check(*text, file, faults_);
}

}  // namespace parlor
