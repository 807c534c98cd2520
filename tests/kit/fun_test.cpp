#include "kit/fun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "support/log_capture.h"

namespace parlor {
namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;

// Restores the default environment after a test changes it.
class FunLogTest : public ::testing::Test {
 protected:
  void TearDown() override { Fun::SetEnvironment(Environment::Production); }
  LogCapture log;
};

TEST(EnvironmentTest, MemberNames) {
  EXPECT_EQ(EnvironmentName(Environment::Dev), "Dev");
  EXPECT_EQ(EnvironmentName(Environment::Production), "Production");
  EXPECT_EQ(static_cast<int>(Environment::Dev), 0);
  EXPECT_EQ(static_cast<int>(Environment::Production), 1);
}

TEST_F(FunLogTest, InformationOnlyInDevWarningsAndErrorsAlways) {
  EXPECT_EQ(Fun::CurrentEnvironment(), Environment::Production);
  Fun::Log("quiet");
  Fun::LogWarning("w1");
  Fun::LogError("e1");
  Fun::SetEnvironment(Environment::Dev);
  Fun::Log("load");
  Fun::LogWarning("w2");
  Fun::LogError("e2");
  using L = eng::LogLevel;
  std::vector<std::pair<L, std::string>> expected = {
      {L::Warning, "w1"}, {L::Error, "e1"}, {L::Info, "load"}, {L::Warning, "w2"}, {L::Error, "e2"}};
  EXPECT_EQ(log.lines, expected);
}

struct Amount {
  float m;
  int e;
};

void ExpectAmount(float m, int e, Amount expected) {
  EXPECT_FLOAT_EQ(m, expected.m);
  EXPECT_EQ(e, expected.e);
}

TEST(LargeAmountTest, CheckENormalises) {
  struct Case {
    Amount in, out;
  };
  const Case cases[] = {
      {{12345, 0}, {1.2345f, 4}},      {{0.5f, 3}, {5, 2}}, {{0, 7}, {0, 7}},  {{-12345, 1}, {-1.2345f, 5}},
      {{9.99f, 2}, {9.99f, 2}},        {{-1, 4}, {-1, 4}},  {{10, 0}, {1, 1}}, {{-0.05f, 0}, {-5, -2}},
      {{1e-40f, 0}, {9.999946f, -41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.m << "e" << c.in.e);
    float m = -1;
    int e = -1;
    EXPECT_EQ(Fun::checkE(c.in.m, c.in.e, m, e), 1);
    ExpectAmount(m, e, c.out);
  }
}

TEST(LargeAmountTest, NonFiniteMantissaIsLoggedAndPassedThrough) {
  LogCapture log;
  float m = 0;
  int e = 0;
  Fun::checkE(std::numeric_limits<float>::infinity(), 3, m, e);
  EXPECT_TRUE(std::isinf(m));
  EXPECT_EQ(e, 3);
  Fun::divideE(1, 0, 0, 0, m, e);
  Fun::checkE(std::nanf(""), 0, m, e);
  EXPECT_TRUE(std::isnan(m));
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"error float(e)Infinity", "error float(e)Infinity", "error float(e)NaN"}));
}

TEST(LargeAmountTest, AddEAndSubE) {
  using Operation = int (*)(float, int, float, int, float&, int&);
  struct Case {
    char sign;
    Amount now, other;
    int status;
    Amount out;
  };
  const Case cases[] = {
      {'+', {5, 3}, {5, 2}, 1, {5.5f, 3}},    {'+', {5, 2}, {5, 3}, 1, {5.5f, 3}}, {'+', {5, 3}, {-1, 0}, 0, {5, 3}},
      {'+', {5, 3}, {0, 9}, 1, {5, 3}},       {'+', {9, 0}, {1, 0}, 1, {1, 1}},    {'+', {1, 0}, {1, 50}, 1, {1, 50}},
      {'+', {0, 0}, {2.5f, 6}, 1, {2.5f, 6}}, {'-', {5, 3}, {5, 3}, 1, {0, 0}},    {'-', {5, 3}, {1, 3}, 1, {4, 3}},
      {'-', {1, 3}, {5, 2}, 1, {5, 2}},       {'-', {5, 3}, {6, 3}, 0, {5, 3}},    {'-', {5, 3}, {-1, 0}, 0, {5, 3}},
      {'-', {5, 3}, {0, 0}, 1, {5, 3}},       {'-', {1, 3}, {0, 5}, 1, {1, 3}},    {'-', {0, 7}, {5, 3}, 0, {0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now.m << "e" << c.now.e << c.sign << c.other.m << "e" << c.other.e);
    Operation operation = c.sign == '+' ? &Fun::addE : &Fun::subE;
    float m = -1;
    int e = -1;
    EXPECT_EQ(operation(c.now.m, c.now.e, c.other.m, c.other.e, m, e), c.status);
    ExpectAmount(m, e, c.out);
  }
}

TEST(LargeAmountTest, SubEFromAnAmountOutOfNormalFormStillSubtracts) {
  LogCapture log;
  float m = 0;
  int e = 0;
  EXPECT_EQ(Fun::subE(50, 3, 1, 4, m, e), 1);
  ExpectAmount(m, e, {4, 4});
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"这个不会出现subE"});
}

TEST(LargeAmountTest, CanSub) {
  struct Case {
    Amount now, sub;
    int allowed;
  };
  const Case cases[] = {
      {{5, 3}, {6, 3}, 0},
      {{6, 3}, {5, 3}, 1},
      {{5, 3}, {5, 3}, 1},
      {{5, 2}, {1, 3}, 0},
      {{1, 3}, {-1, 0}, 0},
      {{50, 3}, {1, 4}, 1},
      {{0.5f, 4}, {4, 3}, 1},
      // Zero compares by value, whatever its exponent.
      {{0, 7}, {5, 3}, 0},
      {{1, 3}, {0, 5}, 1},
      {{0, 0}, {0, 9}, 1},
      {{-5, 3}, {1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now.m << "e" << c.now.e << " >= " << c.sub.m << "e" << c.sub.e);
    EXPECT_EQ(Fun::canSub(c.now.m, c.now.e, c.sub.m, c.sub.e), c.allowed);
  }
}

TEST(LargeAmountTest, MultiplyAndDivide) {
  float m = 0;
  int e = 0;
  Fun::multiplyE(2, 3, 5, 4, m, e);
  ExpectAmount(m, e, {1, 8});
  Fun::multiplyE(-2, 3, 3, -1, m, e);
  ExpectAmount(m, e, {-6, 2});
  Fun::divideE(1, 0, 4, 0, m, e);
  ExpectAmount(m, e, {2.5f, -1});
  Fun::divideE(9, 10, 3, 4, m, e);
  ExpectAmount(m, e, {3, 6});
}

TEST(LargeAmountTest, UnitTable) {
  const auto& units = Fun::bigUnit();
  ASSERT_EQ(units.size(), 681u);
  const std::pair<int, const char*> known[] = {{0, ""},   {1, "k"},  {2, "m"},   {3, "b"},   {4, "t"},
                                               {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {680, "zz"}};
  for (auto [index, unit] : known) EXPECT_EQ(units[index], unit) << index;
  EXPECT_EQ(std::set<std::string>(units.begin(), units.end()).size(), units.size());
}

TEST(LargeAmountTest, MoneyToABC) {
  struct Case {
    Amount in;
    const char* text;
  };
  const Case cases[] = {
      {{1.5f, 2}, "150"},
      {{1, 0}, "1"},
      {{9.75f, 2}, "975"},
      {{-1.5f, 2}, "-150"},
      {{5, -3}, "5"},
      {{5, -1}, "0"},
      {{1.2f, 3}, "1.2k"},
      {{1, 3}, "1k"},
      {{1.2345f, 3}, "1.235k"},
      {{4.5678f, 7}, "45.68m"},
      {{9.9996f, 5}, "1000k"},
      {{1, 15}, "1aa"},
      {{3.3f, 13}, "33t"},
      {{1, 2040}, "1zz"},
      {{2, 2042}, "200zz"},
      // Past the last unit the amount is written in scientific form.
      {{4.5678f, 2045}, "4.568e2045"},
      {{9.9996f, 2043}, "1e2044"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fun::moneyToABC(c.in.m, c.in.e), c.text) << c.in.m << "e" << c.in.e;
  }
}

TEST(ClockTextTest, ShowHMS) {
  const std::pair<int, const char*> cases[] = {{0, "00:00:00"},     {59, "00:00:59"},    {3661, "01:01:01"},
                                               {86399, "23:59:59"}, {90061, "25:01:01"}, {360000, "100:00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(Fun::showHMS(seconds), text) << seconds;
}

TEST(ClockTextTest, TimeCycleCountsFromTheYearOne) {
  using namespace std::chrono;
  const sys_seconds yearOne{sys_days{year{1} / January / 1}};
  const sys_seconds newYear2024{sys_days{year{2024} / January / 1}};
  EXPECT_EQ(Fun::TimeCycle(yearOne, 1), 0);
  EXPECT_EQ(Fun::TimeCycle(yearOne + days{1} + hours{5}, 86400), 1);
  EXPECT_EQ(Fun::TimeCycle(newYear2024, 0), 0);
  // 63839664000 seconds: only the low 32 bits are kept.
  EXPECT_EQ(Fun::TimeCycle(newYear2024, 1), -584845440);
  EXPECT_EQ(Fun::TimeCycle(newYear2024, 86400), 738885);

  EXPECT_EQ(Fun::TimeCycleBack(0, 3600), yearOne);
  EXPECT_EQ(Fun::TimeCycleBack(738885, 86400), newYear2024);
  const sys_seconds afternoon = newYear2024 + hours{14} + minutes{25};
  EXPECT_EQ(Fun::TimeCycleBack(Fun::TimeCycle(afternoon, 3600), 3600), newYear2024 + hours{14});
}

TEST(TextLengthTest, CountsWidthOfUtf8Text) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},
      {"abc", 3},
      {"中文", 4},
      {"a中b", 4},
      {"สวัสดี", 12},             // six Thai code points, marks included
      {"\xF0\x9F\x98\x80", 2},  // one emoji, four bytes
      {"\xFF", 2},              // a byte that never starts a character
      {"\xE4\xB8"
       "a",
       3},                  // a character cut short, then ASCII
      {"\xC0\xAF", 4},      // an overlong slash: two broken bytes
      {"\xED\xA0\x80", 6},  // an encoded surrogate
      {"\x80\x80z", 5},     // stray continuation bytes
  };
  for (auto [text, width] : cases) EXPECT_EQ(Fun::TextLength(text), width) << testing::PrintToString(text);
}

TEST(DigestTest, Md5OfUtf8Bytes) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"真实姓名", "7eacb4d906910bddf002695f3ae6c790"},
      // Lengths around the 64-byte block and its padding.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Fun::Md5Sum(text), digest) << text.size() << " bytes";
}

}  // namespace
}  // namespace parlor
