#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/color_mix.h"
#include "data/config_mgr.h"
#include "data/config_parser.h"
#include "data/data_validator.h"
#include "data/level_maker.h"
#include "platform/base/json.h"
#include "sample_data.h"

namespace parlor {
namespace {

std::string List(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// Every member of a level, one line, so two levels compare as a whole.
std::string Describe(const LevelConfigData& l) {
  return std::to_string(l.LevelIndex) + " " + l.Type + " " + l.ColorName + " target " + List(l.TargetColor) +
         " shade " + List(l.YinYingColor) + " bases " + List(l.OriginColor1) + " / " + List(l.OriginColor2) + " / " +
         List(l.OriginColor3) + " recipe " + List(l.OriginColorNum) + " accessories " +
         std::to_string(l.IsOpenZhuangShi) + " look " +
         List({l.OriginKouHong, l.OriginYanYing, l.OriginSaiHong, l.OriginMeiTong, l.OriginYanXian, l.OriginJiaJieMao,
               l.OriginMeiMao}) +
         " worn " + List({l.OriginYiFu, l.OriginTouFa, l.OriginTouShi, l.OriginXiangLian, l.OriginErHuan}) +
         " inter [" + List(l.InterAdPos) + "] cards [" + List(l.TouFaAdPos) + "] [" + List(l.YiFuAdPos) + "] [" +
         List(l.TouShiAdPos) + "] [" + List(l.ErHuanAdPos) + "] [" + List(l.XiangLianAdPos) + "]";
}

ColorMix::Rgb Rgb(const std::vector<int>& v) { return {v.at(0), v.at(1), v.at(2)}; }

int Distance(const ColorMix::Rgb& a, const ColorMix::Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The script's tables were written by scripts/make-color-table: the port must give them to the digit.
TEST(ColorMix, EveryPackedColourTableComesOutOfTheSameMaths) {
  std::string fault;
  auto table = sample::ReadPacked("LevelConfig.json");
  ASSERT_TRUE(table);
  auto levels = ConfigParser::ParseLevelConfig(*table, "LevelConfig.json");
  ASSERT_TRUE(levels.Ok());
  ASSERT_GE(levels.value.size(), 14u);
  for (const auto& [index, level] : levels.value) {
    SCOPED_TRACE(index);
    const ColorMix::Bases bases{Rgb(level.OriginColor1), Rgb(level.OriginColor2), Rgb(level.OriginColor3)};
    auto csv = sample::ReadPacked(level.ColorName + ".csv");
    ASSERT_TRUE(csv);
    EXPECT_EQ(ColorMix::TableText(bases), *csv);
    const ColorMix::Rgb target = ColorMix::Mix(bases, Rgb(level.OriginColorNum));
    EXPECT_EQ(ColorMix::ToList(target), level.TargetColor);
    EXPECT_EQ(ColorMix::ToList(ColorMix::Shade(target)), level.YinYingColor);
  }
}

TEST(ColorMix, HalvesRoundToEvenAsTheScriptDoes) {
  const ColorMix::Bases bases{{{1, 3, 5}, {2, 4, 6}, {250, 7, 100}}};
  struct Case {
    ColorMix::Drops drops;
    ColorMix::Rgb mixed;
  };
  // Printed by the script's mix() for the same bases.
  for (const Case& c : {Case{{1, 1, 0}, {2, 4, 6}}, Case{{1, 0, 1}, {126, 5, 52}}, Case{{0, 1, 1}, {126, 6, 53}},
                        Case{{2, 1, 0}, {1, 3, 5}}, Case{{1, 1, 1}, {84, 5, 37}}})
    EXPECT_EQ(ColorMix::Mix(bases, c.drops), c.mixed) << List({c.drops[0], c.drops[1], c.drops[2]});
  // round(v * 0.7) of the script for v = 0 .. 255.
  const int kShade[256] = {
      0,   1,   1,   2,   3,   4,   4,   5,   6,   6,   7,   8,   8,   9,   10,  10,  11,  12,  13,  13,  14,  15,
      15,  16,  17,  18,  18,  19,  20,  20,  21,  22,  22,  23,  24,  24,  25,  26,  27,  27,  28,  29,  29,  30,
      31,  31,  32,  33,  34,  34,  35,  36,  36,  37,  38,  38,  39,  40,  41,  41,  42,  43,  43,  44,  45,  46,
      46,  47,  48,  48,  49,  50,  50,  51,  52,  52,  53,  54,  55,  55,  56,  57,  57,  58,  59,  59,  60,  61,
      62,  62,  63,  64,  64,  65,  66,  66,  67,  68,  69,  69,  70,  71,  71,  72,  73,  74,  74,  75,  76,  76,
      77,  78,  78,  79,  80,  80,  81,  82,  83,  83,  84,  85,  85,  86,  87,  88,  88,  89,  90,  90,  91,  92,
      92,  93,  94,  94,  95,  96,  97,  97,  98,  99,  99,  100, 101, 102, 102, 103, 104, 104, 105, 106, 106, 107,
      108, 108, 109, 110, 111, 111, 112, 113, 113, 114, 115, 115, 116, 117, 118, 118, 119, 120, 120, 121, 122, 122,
      123, 124, 125, 125, 126, 127, 127, 128, 129, 130, 130, 131, 132, 132, 133, 134, 134, 135, 136, 136, 137, 138,
      139, 139, 140, 141, 141, 142, 143, 144, 144, 145, 146, 146, 147, 148, 148, 149, 150, 150, 151, 152, 153, 153,
      154, 155, 155, 156, 157, 158, 158, 159, 160, 160, 161, 162, 162, 163, 164, 164, 165, 166, 167, 167, 168, 169,
      169, 170, 171, 172, 172, 173, 174, 174, 175, 176, 176, 177, 178, 178};
  for (int v = 0; v < 256; ++v) EXPECT_EQ(ColorMix::Shade({v, v, v})[0], kShade[v]) << v;
}

// The records of a few made levels, pinned: the same number must make the same level everywhere.
TEST(LevelMaker, AFewMadeLevelsArePinned) {
  const std::vector<std::string> pinned = {
      "14 SaiHong Made_14 target 179 102 120 shade 125 71 84 bases 221 115 84 / 107 60 69 / 209 131 207 recipe 1 1 1 "
      "accessories 1 look 3 1 0 1 2 1 1 worn -1 -1 -1 -1 -1 inter [1] cards [3] [4] [2] [2] [3]",
      "15 KouHong Made_15 target 162 92 137 shade 113 64 96 bases 191 164 152 / 171 149 65 / 153 35 209 recipe 0 1 1 "
      "accessories 0 look 2 1 2 0 2 0 2 worn 2 4 3 -1 3 inter [] cards [] [] [] [] []",
      "27 KouHong Made_27 target 167 98 136 shade 117 69 95 bases 131 105 207 / 113 42 65 / 203 91 65 recipe 1 0 1 "
      "accessories 0 look 2 3 0 1 2 1 2 worn 3 1 3 3 2 inter [] cards [] [] [] [] []",
      "100 YanYing Made_100 target 105 80 136 shade 74 56 95 bases 39 61 185 / 171 99 87 / 80 145 70 recipe 1 1 0 "
      "accessories 1 look 0 0 2 2 1 1 1 worn -1 -1 -1 -1 -1 inter [1] cards [2] [4] [3] [3] [1]",
      "101 SaiHong Made_101 target 201 103 128 shade 141 72 90 bases 173 155 158 / 235 169 127 / 229 51 98 recipe 1 0 "
      "1 "
      "accessories 1 look 0 2 0 2 0 1 2 worn -1 -1 -1 -1 -1 inter [3 4] cards [1] [1 3] [1] [2 3] [1 3]",
      "1000 YanYing Made_1000 target 153 62 98 shade 107 43 69 bases 137 71 67 / 119 36 138 / 185 44 160 recipe 2 0 1 "
      "accessories 1 look 0 1 0 1 2 0 1 worn -1 -1 -1 -1 -1 inter [2] cards [2] [1 3] [1] [3] [1]",
      "999999 KouHong Made_999999 target 218 130 107 shade 153 91 75 bases 221 156 147 / 246 119 93 / 215 104 67 "
      "recipe 1 0 1 accessories 0 look 1 2 1 2 0 1 0 worn 4 2 -1 -1 -1 inter [] cards [] [] [] [] []"};
  const int indices[] = {14, 15, 27, 100, 101, 1000, LevelMaker::kLastLevel};
  for (std::size_t i = 0; i < std::size(indices); ++i) EXPECT_EQ(Describe(LevelMaker::Make(indices[i])), pinned.at(i));
}

TEST(LevelMaker, TheSameNumberMakesTheSameLevelTableAndChat) {
  for (int index : {14, 15, 16, 333, 77777}) {
    SCOPED_TRACE(index);
    const LevelConfigData first = LevelMaker::Make(index), second = LevelMaker::Make(index);
    EXPECT_EQ(Describe(first), Describe(second));
    EXPECT_EQ(LevelMaker::ColorTableText(first), LevelMaker::ColorTableText(second));
    EXPECT_EQ(LevelMaker::Chat(index).careDescribeData, LevelMaker::Chat(index).careDescribeData);
    EXPECT_EQ(first.AdPosDict.at("TouFa"), first.TouFaAdPos) << "built like a table level's";
  }
  EXPECT_NE(Describe(LevelMaker::Make(20)), Describe(LevelMaker::Make(22)));
}

// What a made level is, over a long stretch of the road.
TEST(LevelMaker, MadeLevelsKeepTheTablesRhythmAndRules) {
  const ColorMix::Bases fallback{{{240, 128, 96}, {250, 214, 170}, {150, 96, 72}}};
  int fallbacks = 0;
  for (int index = 14; index < 3014; ++index) {
    SCOPED_TRACE(index);
    const LevelConfigData level = LevelMaker::Make(index);
    EXPECT_EQ(level.LevelIndex, index);
    EXPECT_EQ(level.Type, index % 3 == 2 ? "SaiHong" : index % 2 == 0 ? "YanYing" : "KouHong");
    EXPECT_EQ(level.IsOpenZhuangShi, index % 3 == 0 ? 0 : 1);
    const std::vector<int>& recipe = level.OriginColorNum;
    const int drops = recipe[0] + recipe[1] + recipe[2];
    EXPECT_TRUE(drops == 2 || drops == 3) << List(recipe);
    EXPECT_LE(std::count(recipe.begin(), recipe.end(), 0), 1) << "two bases at least: " << List(recipe);
    if (level.IsOpenZhuangShi == 1) {
      EXPECT_FALSE(level.InterAdPos.empty());
      EXPECT_EQ(std::count(level.InterAdPos.begin(), level.InterAdPos.end(), 0), 0) << "never at the first step";
      EXPECT_EQ(level.OriginTouFa, -1);
      for (const auto& [tool, cards] : level.AdPosDict) {
        EXPECT_TRUE(cards.size() == 1 || cards.size() == 2) << tool;
        EXPECT_EQ(std::count(cards.begin(), cards.end(), 0), 0) << tool << ": the first card stays free";
      }
    } else {
      EXPECT_TRUE(level.InterAdPos.empty());
      EXPECT_TRUE(level.TouFaAdPos.empty() && level.YiFuAdPos.empty() && level.XiangLianAdPos.empty());
      EXPECT_GE(level.OriginYiFu, 0) << "she comes dressed";
    }
    const ColorMix::Bases bases{Rgb(level.OriginColor1), Rgb(level.OriginColor2), Rgb(level.OriginColor3)};
    fallbacks += bases == fallback;
    EXPECT_GE(Distance(bases[0], bases[1]), 30);
    EXPECT_GE(Distance(bases[1], bases[2]), 30);
    const ColorMix::Rgb target = Rgb(level.TargetColor);
    const int high = *std::max_element(target.begin(), target.end());
    const int low = *std::min_element(target.begin(), target.end());
    EXPECT_GE(high - low, 40) << "a shade with some colour in it";
    EXPECT_TRUE((high + low) / 2 >= 60 && (high + low) / 2 <= 215) << "neither murky nor washed out";
  }
  EXPECT_EQ(fallbacks, 0) << "the generator finds its own colours";
}

TEST(LevelMaker, DifficultyGrowsSlowly) {
  auto measure = [](int from, double& spread, double& threeDrops) {
    spread = threeDrops = 0;
    for (int index = from; index < from + 200; ++index) {
      const LevelConfigData level = LevelMaker::Make(index);
      const ColorMix::Bases b{Rgb(level.OriginColor1), Rgb(level.OriginColor2), Rgb(level.OriginColor3)};
      spread += Distance(b[0], b[1]) + Distance(b[0], b[2]) + Distance(b[1], b[2]);
      const std::vector<int>& r = level.OriginColorNum;
      threeDrops += r[0] + r[1] + r[2] == 3;
    }
  };
  double earlySpread, earlyThree, lateSpread, lateThree;
  measure(14, earlySpread, earlyThree);
  measure(600, lateSpread, lateThree);
  EXPECT_LT(lateSpread, earlySpread * 0.85) << "the bases draw closer";
  EXPECT_GT(lateThree, earlyThree * 1.3) << "three-drop recipes come more often";
}

TEST(LevelMaker, NoChatPartComesBackWithinFourLevels) {
  const std::set<std::string> known = [] {
    std::vector<std::string> keys = LevelMaker::ChatKeys();
    return std::set<std::string>(keys.begin(), keys.end());
  }();
  EXPECT_EQ(known.size(), 32u);
  std::vector<std::vector<std::string>> chats;
  for (int index = 14; index < 2014; ++index) {
    const TaskData task = LevelMaker::Chat(index);
    ASSERT_EQ(task.careDescribeData.size(), 1u);
    const std::vector<std::string>& lines = task.careDescribeData[0];
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "<C>") << "her photo after what she wants";
    for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_TRUE(known.count(lines[i].substr(3))) << lines[i];
    for (std::size_t back = 1; back <= 3 && back <= chats.size(); ++back) {
      const auto& earlier = chats[chats.size() - back];
      for (std::size_t i : {0u, 1u, 2u, 4u})
        EXPECT_NE(lines[i], earlier[i]) << "level " << index << " repeats level " << index - back;
    }
    chats.push_back(lines);
  }
}

// The loader hands out the made levels past the table, and their colour tables instead of a file.
TEST(LevelMaker, TheLoaderGivesMadeLevelsPastTheTable) {
  ConfigMgr& config = ConfigMgr::Ins();
  config.levelConfigDatas.clear();
  EXPECT_EQ(config.LevelRecord(0), nullptr) << "nothing before the table is loaded";
  EXPECT_EQ(config.LevelRecord(20), nullptr);
  for (int i = 0; i < 14; ++i) config.levelConfigDatas[i].LevelIndex = i;
  config.levelConfigDatas[13].ColorName = "Color_13";
  ASSERT_NE(config.LevelRecord(13), nullptr);
  EXPECT_EQ(config.LevelRecord(13)->ColorName, "Color_13") << "the table's own";
  EXPECT_FALSE(config.IsMadeLevel(13));
  EXPECT_FALSE(config.FillMadeColorTable(13));
  EXPECT_FALSE(config.MadeChat(13));
  const LevelConfigData* made = config.LevelRecord(14);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Describe(*made), Describe(LevelMaker::Make(14)));
  EXPECT_EQ(config.LevelRecord(14), made) << "kept once made";
  EXPECT_EQ(config.LevelRecord(LevelMaker::kLastLevel + 1), nullptr);
  EXPECT_EQ(config.LevelRecord(-1), nullptr);
  ASSERT_TRUE(config.MadeChat(14));
  EXPECT_EQ(config.MadeChat(14)->careDescribeData, LevelMaker::Chat(14).careDescribeData);

  config.mColorList = {DrawColorBean(9, 9, {1, 2, 3, 1})};
  ASSERT_TRUE(config.FillMadeColorTable(14));
  ASSERT_EQ(config.mColorList.size(), 18u);
  const auto rows = ColorMix::TableRows({Rgb(made->OriginColor1), Rgb(made->OriginColor2), Rgb(made->OriginColor3)});
  for (const DrawColorBean& bean : config.mColorList) {
    const ColorMix::Rgb& want = rows[bean.x][bean.y];
    EXPECT_EQ(bean.mColor, (eng::Color{float(want[0]), float(want[1]), float(want[2]), 1}));
  }
  config.levelConfigDatas.clear();
  config.mColorList.clear();
}

TEST(LevelMaker, TheDataCheckCoversASampleOfMadeLevelsAndTheirTexts) {
  auto files = sample::Files();
  const auto report = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
  EXPECT_TRUE(report.Ok()) << report.faults[0];
  EXPECT_NE(report.summary.find("2 colour tables, 200 made levels"), std::string::npos) << report.summary;

  // A made chat's text missing from one language is named.
  std::string& texts = files["MultiLanguage.txt"];
  const std::size_t at = texts.find("ID_427\t");
  ASSERT_NE(at, std::string::npos);
  texts.replace(at, texts.find('\n', at) - at + 1, "ID_427\t中文\tEnglish\n");
  const auto broken = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
  ASSERT_FALSE(broken.Ok());
  std::string all;
  for (const auto& line : broken.faults) all += line + "\n";
  EXPECT_NE(all.find("ID_427"), std::string::npos) << all;
}

}  // namespace
}  // namespace parlor
