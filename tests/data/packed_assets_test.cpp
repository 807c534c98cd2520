#include <gtest/gtest.h>

#include <string>

#include "data/config_parser.h"
#include "data/text_table_parser.h"
#include "platform/base/log.h"
#include "sample_data.h"

namespace parlor {
namespace {

std::string ReadPacked(const std::string& name) { return sample::ReadPacked(name).value_or(""); }

TEST(PackedAssets, EveryFileParsesWithoutFaultOrNote) {
  auto main = ConfigParser::ParseConfig(ReadPacked("MainConfig.json"));
  EXPECT_TRUE(main.Ok() && main.notes.empty()) << main.Message();
  EXPECT_EQ(main.value.showAntiAddiction, 1);
  EXPECT_EQ(main.value.bannerPos, "bottom");

  auto tasks = ConfigParser::ParseTaskConfig(ReadPacked("TaskConfig.json"));
  EXPECT_TRUE(tasks.Ok() && tasks.notes.empty()) << tasks.Message();
  EXPECT_GE(tasks.value.careDescribeData.size(), 10u);

  for (const char* language : {"ChineseSimplified", "English", "Thai"}) {
    auto texts = TextTableParser::Parse(ReadPacked("MultiLanguage.txt"), language);
    EXPECT_TRUE(texts.Ok()) << texts.Message();
    EXPECT_FALSE(texts.value.texts.at("ID_141").empty()) << language;
  }

  auto levels = ConfigParser::ParseLevelConfig(ReadPacked("LevelConfig.json"));
  ASSERT_TRUE(levels.Ok() && levels.notes.empty()) << levels.Message();
  EXPECT_GE(levels.value.size(), 12u);
  eng::Log::SetQuiet(true);
  for (const auto& [index, level] : levels.value) {
    auto table = ConfigParser::ParseColorInfoFile(ReadPacked(level.ColorName + ".csv"), level.ColorName);
    EXPECT_EQ(table.value.size(), 18u) << level.ColorName;
    EXPECT_TRUE(table.notes.empty()) << level.ColorName;
  }
  eng::Log::SetQuiet(false);
}

}  // namespace
}  // namespace parlor
