#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config_parser.h"
#include "platform/base/log.h"
#include "sample_data.h"

namespace parlor {
namespace {

// Every fault line of a result, for matching against an expected fragment.
std::string AllFaults(const std::vector<std::string>& faults) {
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  return all;
}

// Each text must fail its parser with a fault line holding the expected fragment.
template <class Parser>
void ExpectFaults(Parser parse, const std::vector<std::pair<std::string, std::string>>& cases) {
  for (const auto& [text, fault] : cases) {
    auto result = parse(text);
    EXPECT_FALSE(result.Ok()) << text;
    EXPECT_NE(AllFaults(result.faults).find(fault), std::string::npos)
        << text << "\n got: " << AllFaults(result.faults);
  }
}

TEST(ParseConfig, EmptyOrBlankTextGivesEveryDefault) {
  for (const char* text : {"{}", "", "  \n", "null"}) {
    auto result = ConfigParser::ParseConfig(text);
    ASSERT_TRUE(result.Ok()) << text << ": " << result.Message();
    const ConfigModel& m = result.value;
    EXPECT_EQ(m.showInter, 1);
    EXPECT_EQ(m.showBanner, 1);
    EXPECT_EQ(m.showReward, 1);
    EXPECT_EQ(m.showAntiAddiction, 1);
    EXPECT_EQ(m.interTimeInterval, 30);
    EXPECT_EQ(m.bannerPos, "bottom");
    EXPECT_TRUE(m.channelConfigs.empty());
  }
}

TEST(ParseConfig, FillsFieldsByNameAndChannelsWithTheirDefaults) {
  auto result = ConfigParser::ParseConfig(R"({"showInter": 0, "showBanner": 2, "showReward": 1.0,
      "showAntiAddiction": 0, "interTimeInterval": 45, "bannerPos": "top",
      "channelConfigs": [{"latestVersion": "1.2.0", "channelName": "Android", "storeUrl": "https://s/p"},
                         {"storeUrl": null}]})");
  ASSERT_TRUE(result.Ok()) << result.Message();
  const ConfigModel& m = result.value;
  EXPECT_EQ(m.showInter, 0);
  EXPECT_EQ(m.showBanner, 2);
  EXPECT_EQ(m.showReward, 1);
  EXPECT_EQ(m.showAntiAddiction, 0);
  EXPECT_EQ(m.interTimeInterval, 45);
  EXPECT_EQ(m.bannerPos, "top");
  ASSERT_EQ(m.channelConfigs.size(), 2u);
  EXPECT_EQ(m.channelConfigs[0].latestVersion, "1.2.0");
  EXPECT_EQ(m.channelConfigs[0].channelName, "Android");
  EXPECT_EQ(m.channelConfigs[0].storeUrl, "https://s/p");
  EXPECT_EQ(m.channelConfigs[1].latestVersion, "1.0.0");
  EXPECT_EQ(m.channelConfigs[1].channelName, "default");
  EXPECT_EQ(m.channelConfigs[1].storeUrl, "");
}

TEST(ParseConfig, UnknownMemberIsIgnoredButNoted) {
  auto result = ConfigParser::ParseConfig(R"({"showInterr": 0})");
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(result.value.showInter, 1);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("MainConfig.json: /: unknown member \"showInterr\""), std::string::npos);
}

TEST(ParseConfig, WrongKindsAndBrokenTextFailNamingThePlace) {
  ExpectFaults(
      [](const std::string& t) { return ConfigParser::ParseConfig(t); },
      {
          {R"({"showInter": "1"})", "MainConfig.json: /showInter: expected a whole number, found a string"},
          {R"({"showBanner": true})", "/showBanner: expected a whole number, found true or false"},
          {R"({"showReward": 1.5})", "/showReward: expected a whole number, found the number 1.5"},
          {R"({"interTimeInterval": 99999999999})", "/interTimeInterval: the number 99999999999 is too large"},
          {R"({"interTimeInterval": -99999999999})", "/interTimeInterval: the number -99999999999 is too large"},
          {R"({"interTimeInterval": 1e999})", "MainConfig.json: broken JSON, number overflow parsing '1e999'"},
          {R"({"showInter": null})", "/showInter: expected a whole number, found null"},
          {R"({"bannerPos": 3})", "/bannerPos: expected a string, found the number 3"},
          {R"({"channelConfigs": {}})", "/channelConfigs: expected a list, found an object"},
          {R"({"channelConfigs": [1]})", "/channelConfigs/0: expected an object, found the number 1"},
          {R"({"channelConfigs": [{}, {"storeUrl": 5}]})", "/channelConfigs/1/storeUrl: expected a string"},
          {R"([1, 2])", "MainConfig.json: expected an object, found a list"},
          {R"({"showInter": 1,})", "MainConfig.json: broken JSON, line 1, column 17"},
          {"{\"bannerPos\": \"\xff\"}", "MainConfig.json: broken JSON"},
          {"\x01\x02\x03", "MainConfig.json: broken JSON"},
          {R"({"showInter": 1, "showInter": 0})",
           "MainConfig.json: /showInter: the member \"showInter\" is given twice (again at line 1, column 18)"},
          {R"({"showInter": 1, "show\u0049nter": 0})", "/showInter: the member \"showInter\" is given twice"},
          {R"({"channelConfigs": [{}, {"storeUrl": "a", "x": [1, {"y": 2}], "storeUrl": "b"}]})",
           "MainConfig.json: /channelConfigs/1/storeUrl: the member \"storeUrl\" is given twice"},
      });
}

TEST(ParseConfig, DeepNestingIsRefusedBeforeReading) {
  std::string deep = "{\"channelConfigs\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  auto result = ConfigParser::ParseConfig(deep);
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.faults[0].find("nested deeper than 64 levels"), std::string::npos);
  // Brackets inside strings are only text.
  EXPECT_TRUE(ConfigParser::ParseConfig("{\"bannerPos\": \"" + std::string(1000, '[') + "\\\"\"}").Ok());
}

using sample::Level;

TEST(ParseLevelConfig, ReadsEveryFieldAndBuildsTheAdPositions) {
  auto result = ConfigParser::ParseLevelConfig("{" + Level(0) + "," + Level(1) + "}");
  ASSERT_TRUE(result.Ok()) << result.Message();
  ASSERT_EQ(result.value.size(), 2u);
  const LevelConfigData& l = result.value.at(1);
  EXPECT_EQ(l.LevelIndex, 1);
  EXPECT_EQ(l.TargetColor, (std::vector<int>{229, 95, 123}));
  EXPECT_EQ(l.YinYingColor, (std::vector<int>{160, 66, 86}));
  EXPECT_EQ(l.ColorName, "lv1");
  EXPECT_EQ(l.Type, "KouHong");
  EXPECT_EQ(l.OriginColorNum, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(l.IsOpenZhuangShi, 1);
  EXPECT_EQ((std::vector<int>{l.OriginKouHong, l.OriginYanYing, l.OriginSaiHong, l.OriginMeiTong, l.OriginYanXian,
                              l.OriginJiaJieMao, l.OriginMeiMao}),
            (std::vector<int>{2, 3, 1, 2, 0, 1, 2}));
  EXPECT_EQ((std::vector<int>{l.OriginYiFu, l.OriginTouFa, l.OriginTouShi, l.OriginXiangLian, l.OriginErHuan}),
            (std::vector<int>{-1, 4, 0, 3, 1}));
  EXPECT_EQ(l.InterAdPos, (std::vector<int>{2, 4}));
  EXPECT_TRUE(l.OriginColor1.empty());
  ASSERT_EQ(l.AdPosDict.size(), 5u);
  EXPECT_EQ(l.AdPosDict.at("TouFa"), (std::vector<int>{3}));
  EXPECT_EQ(l.AdPosDict.at("YiFu"), (std::vector<int>{1, 4}));
  EXPECT_EQ(l.AdPosDict.at("TouShi"), (std::vector<int>{}));
  EXPECT_EQ(l.AdPos("ErHuan"), (std::vector<int>{2}));
  EXPECT_EQ(l.AdPos("XiangLian"), (std::vector<int>{0}));
  EXPECT_TRUE(l.AdPos("NoSuchTool").empty());
}

TEST(ParseLevelConfig, MalformedTablesFailNamingTheFault) {
  ExpectFaults(
      [](const std::string& t) { return ConfigParser::ParseLevelConfig(t); },
      {
          {"{" + Level(0) + "," + Level(2) + "}",
           "LevelConfig.json: level 1 is missing; levels must be numbered 0 to 1"},
          {"{" + Level(1) + "}", "level 0 is missing"},
          {R"({"01": {}})", "the key \"01\" is not a level index"},
          {R"({"-1": {}})", "the key \"-1\" is not a level index"},
          {R"({"first": {}})", "the key \"first\" is not a level index"},
          {R"({"0": [1]})", "/0: expected a level object, found a list"},
          {"{" + Level(0, R"(, "TargetColor": [1, 2])") + "}", "/0/TargetColor: holds 2 values; it needs three"},
          {"{" + Level(0, R"(, "OriginColorNum": null)") + "}", "/0/OriginColorNum: holds 0 values; it needs three"},
          {R"({"0": {"TargetColor": [1,2,3], "YinYingColor": [1,2,3]}})", "/0/OriginColorNum: missing; it needs three"},
          {"{" + Level(0, R"(, "InterAdPos": [1, "2"])") + "}",
           "/0/InterAdPos/1: expected a whole number, found a string"},
          {"{" + Level(0, R"(, "Type": ["KouHong"])") + "}", "/0/Type: expected a string, found a list"},
          {"{" + Level(0, R"(, "IsOpenZhuangShi": "1")") + "}", "/0/IsOpenZhuangShi: expected a whole number"},
          {"", "LevelConfig.json: is empty"},
          {"{}", "LevelConfig.json: holds no level"},
          {"[]", "LevelConfig.json: expected an object of levels, found a list"},
          {"{\"0\": ", "LevelConfig.json: broken JSON"},
          {"{" + Level(0) + ",\n" + Level(0) + "}",
           "LevelConfig.json: /0: the member \"0\" is given twice (again at line 6, column 1)"},
          {R"({"0": {"Type": "KouHong", "Type": "YanYing"}})",
           "LevelConfig.json: /0/Type: the member \"Type\" is given twice"},
      });
}

TEST(ParseTaskConfig, ReadsConversationsAndRefusesEmptyOrWrongOnes) {
  auto good = ConfigParser::ParseTaskConfig(R"({"careDescribeData": [["<S>Hi", "<M>Rose, please", "<C>"], ["<M>x"]]})");
  ASSERT_TRUE(good.Ok()) << good.Message();
  ASSERT_EQ(good.value.careDescribeData.size(), 2u);
  EXPECT_EQ(good.value.careDescribeData[0], (std::vector<std::string>{"<S>Hi", "<M>Rose, please", "<C>"}));

  ExpectFaults(
      [](const std::string& t) { return ConfigParser::ParseTaskConfig(t); },
      {
          {R"({"careDescribeData": [["<S>Hi", 3]]})", "TaskConfig.json: /careDescribeData/0/1: expected a string"},
          {R"({"careDescribeData": ["<S>Hi"]})", "/careDescribeData/0: expected a list of strings, found a string"},
          {R"({"careDescribeData": []})", "/careDescribeData: holds no conversation"},
          {R"({})", "/careDescribeData: holds no conversation"},
          {"", "TaskConfig.json: is empty"},
      });
}

struct ColorCase {
  const char* text;
  std::vector<DrawColorBean> entries;
  int unreadable;
};

TEST(ParseColorInfoFile, RowsPositionsAndUnreadableColours) {
  const eng::Color clear = eng::Color::Clear();
  const std::vector<ColorCase> cases = {
      {"255,0,0,0,255,0", {{0, 0, {255, 0, 0, 1}}, {0, 1, {0, 255, 0, 1}}}, 0},
      {",,,10,20,30", {{0, 0, {10, 20, 30, 1}}}, 0},
      {"1,2,3\r\n4,5,6\r\n", {{0, 0, {1, 2, 3, 1}}, {1, 0, {4, 5, 6, 1}}}, 0},
      {"1,2,3\n\n\n4,5,6", {{0, 0, {1, 2, 3, 1}}, {1, 0, {4, 5, 6, 1}}}, 0},
      {"\"1\",\"2\",\"3\"", {{0, 0, {1, 2, 3, 1}}}, 0},
      {" 7 , 8 ,+9 ,-1,0,0", {{0, 0, {7, 8, 9, 1}}, {0, 1, {-1, 0, 0, 1}}}, 0},
      {"1,2,3,", {{0, 0, {1, 2, 3, 1}}}, 0},
      {"a,b,c,4,5,6", {{0, 0, clear}, {0, 1, {4, 5, 6, 1}}}, 1},
      {"1,2,3,4,5", {{0, 0, {1, 2, 3, 1}}, {0, 1, clear}}, 1},
      {"1,2,99999999999", {{0, 0, clear}}, 1},
      {"\"\"\n1,2,3", {{1, 0, {1, 2, 3, 1}}}, 0},
      {"", {}, 0},
      // A byte-order mark is skipped (with a note), not read into the first colour.
      {"\xEF\xBB\xBF"
       "255,0,0",
       {{0, 0, {255, 0, 0, 1}}},
       1},
  };
  eng::Log::SetQuiet(true);
  for (const auto& c : cases) {
    auto result = ConfigParser::ParseColorInfoFile(c.text, "lv0.csv");
    EXPECT_TRUE(result.Ok()) << c.text;
    EXPECT_EQ(result.value, c.entries) << c.text;
    EXPECT_EQ(static_cast<int>(result.notes.size()), c.unreadable) << c.text;
  }
  eng::Log::SetQuiet(false);
}

TEST(ParseColorInfoFile, LogsTheUnreadableColourAndTheEnd) {
  std::vector<std::string> lines;
  eng::Log::SetQuiet(true);
  eng::Log::SetSink([&](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  ConfigParser::ParseColorInfoFile("1,2,3\r\n\r\n4,x,6", "lv3.csv");
  eng::Log::SetSink({});
  eng::Log::SetQuiet(false);
  EXPECT_EQ(lines, (std::vector<std::string>{"lv3.csv: line 3 (x 1, y 0): needs three whole numbers, found \"4,x,6\"",
                                             "ParseColorInfoFile End"}));
}

}  // namespace
}  // namespace parlor
