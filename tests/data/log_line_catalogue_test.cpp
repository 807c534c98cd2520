#include "data/log_line_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace parlor {
namespace {

TEST(LogLineCatalogueTest, KnownPhrasesBecomeEnglishAndTheRestStays) {
  const LogLineCatalogue catalogue = LogLineCatalogue::Parse(
      "# comment\n"
      "初始化广告\tstarting the ads\n"
      "热云归因数据\tReyun attribution data: \n"
      "热云归因数据返回\tReyun attribution data returned: \r\n"
      "第{}关开始\tlevel {} starts\n"
      "系统内存：\tsystem memory: \n"
      "M，自动降低质量\t MB, lowering the quality\n");
  struct Case {
    const char* line;
    const char* english;
  };
  const Case cases[] = {
      {"初始化广告", "starting the ads"},
      {"AdsSample: 初始化广告", "AdsSample: starting the ads"},
      {"热云归因数据返回{\"a\":1}", "Reyun attribution data returned: {\"a\":1}"},
      {"第12关开始", "level 12 starts"},
      {"系统内存：900M，自动降低质量", "system memory: 900 MB, lowering the quality"},
      {"home page is up", "home page is up"},
      {"第12关", "第12关"},
      {"欧阳小明", "欧阳小明"},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogue.Translate(c.line), c.english) << c.line;
}

TEST(LogLineCatalogueTest, UnreadableLinesAreNamedAndLeftOut) {
  std::vector<std::string> faults;
  const LogLineCatalogue catalogue = LogLineCatalogue::Parse(
      "初始化广告 starting the ads\n"
      "第{}关开始\tlevel starts\n"
      "{}开始\t{} starts\n"
      "分享成功\tshared\n",
      &faults);
  EXPECT_EQ(faults, (std::vector<std::string>{"line 1: no tab between the phrase and its English",
                                              "line 2: the phrase and its English have a different number of {} marks",
                                              "line 3: the phrase must start with a fixed text"}));
  EXPECT_EQ(catalogue.Translate("分享成功"), "shared");
  EXPECT_EQ(catalogue.Translate("第3关开始"), "第3关开始");
}

// The packed wording is read without a fault, so no line of it is silently dropped.
TEST(LogLineCatalogueTest, ThePackedWordingReadsCleanly) {
  std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/LogLines.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> faults;
  const LogLineCatalogue catalogue = LogLineCatalogue::Parse(text, &faults);
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_FALSE(catalogue.Empty());
}

}  // namespace
}  // namespace parlor
