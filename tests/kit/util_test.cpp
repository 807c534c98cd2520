#include "kit/util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/log_capture.h"

namespace parlor {
namespace {

TEST(DateTextTest, DateTimeFormat) {
  using namespace std::chrono;
  const std::pair<sys_seconds, const char*> cases[] = {
      {sys_seconds{}, "1970-01-01 00:00:00"},
      {sys_days{year{2024} / March / 5} + hours{7} + minutes{8} + seconds{9}, "2024-03-05 07:08:09"},
      {sys_seconds{sys_days{year{1} / January / 1}}, "0001-01-01 00:00:00"},
      {sys_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59}, "9999-12-31 23:59:59"},
  };
  for (const auto& [date, text] : cases) EXPECT_EQ(Util::DateTimeFormat(date), text);
}

TEST(ColorTest, ToColorReadsRRGGBB) {
  const std::pair<const char*, eng::Color> cases[] = {
      {"", eng::Color::Black()},
      {"FF8000", {1, 128 / 255.f, 0, 1}},
      {"ffffff", eng::Color::White()},
      {"0000FF", {0, 0, 1, 1}},
      {"123456", {0x12 / 255.f, 0x34 / 255.f, 0x56 / 255.f, 1}},
      {"FF", {0, 0, 1, 1}},
  };
  for (const auto& [text, color] : cases) EXPECT_EQ(Util::ToColor(text), color) << text;
}

TEST(ColorTest, TextThatIsNotHexadecimalGivesBlackAndIsLogged) {
  LogCapture log;
  for (const char* text : {"GG0000", "#FF8000", "FF 800", "1FFFFFFFF"}) {
    EXPECT_EQ(Util::ToColor(text), eng::Color::Black()) << text;
  }
  ASSERT_EQ(log.Errors().size(), 4u);
  EXPECT_EQ(log.Errors()[1], "ToColor: not a hexadecimal colour: \"#FF8000\"");
}

TEST(RandomTest, RangesAndSeeding) {
  Util::SeedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int n = Util::Random(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    seen.insert(n);
    float x = Util::Random(0.5f, 0.75f);
    ASSERT_GE(x, 0.5f);
    ASSERT_LE(x, 0.75f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Util::Random(4, 4), 4);
  EXPECT_EQ(Util::Random(2.5f, 2.5f), 2.5f);

  Util::SeedRandom(42);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(Util::Random(0, 1000));
  Util::SeedRandom(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Util::Random(0, 1000), first[i]);
}

TEST(RandomTest, RandomGetPicksFromTheList) {
  Util::SeedRandom(1);
  const std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Util::RandomGet(names));
  EXPECT_EQ(seen, std::set<std::string>(names.begin(), names.end()));

  for (int i = 0; i < 50; ++i) {
    std::vector<std::string> picks = Util::RandomGet(names, 3);
    ASSERT_EQ(picks.size(), 3u);
    std::set<std::string> distinct(picks.begin(), picks.end());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_TRUE(std::includes(seen.begin(), seen.end(), distinct.begin(), distinct.end()));
  }
}

TEST(RandomTest, RandomGetOverAskLogsAndReturnsTheDistinctElements) {
  struct Case {
    std::vector<int> list;
    int count;
    std::vector<int> expected;  // sorted
    bool logged;
  };
  const Case cases[] = {
      {{1, 2, 3}, 3, {1, 2, 3}, true},
      {{1, 2, 2}, 3, {1, 2}, true},
      {{4, 4, 4, 4}, 2, {4}, false},
      {{1, 2}, 5, {1, 2}, true},
      {{}, 1, {}, true},
      {{1, 2, 3}, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list.size() << " elements, count " << c.count);
    LogCapture log;
    std::vector<int> picks = Util::RandomGet(c.list, c.count);
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, c.expected);
    EXPECT_EQ(log.Errors(), c.logged ? std::vector<std::string>{"输入参数错误"} : std::vector<std::string>{});
  }
}

TEST(RandomTest, RandomGetFromAnEmptyListIsLogged) {
  LogCapture log;
  EXPECT_EQ(Util::RandomGet(std::vector<int>{}), 0);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"RandomGet: the list is empty"});
}

}  // namespace
}  // namespace parlor
