/*
 * Parses short JSON texts and checks both outcomes: which member each key fills, and how a refused
 * text is reported. Good input is read member by member from the parsed value, while bad inputs
 * run through one table against the same call.
 */
#include <gtest/gtest.h>

#include "stage/character_desc_model.h"

using parlor::CharacterDescModel;

TEST(CharacterDescModel, MembersMatchWithoutRegardToCaseAndMissingOnesStayEmpty) {
  auto desc = CharacterDescModel::Parse(R"({"ZUIBA": "mouth", "KouHong": ["a", "", null, "d"],
      "YanYing": {"ZhengDaYanYingRight": ["r"], "biyanyingdiseleft": "paint"}, "unknown": 5})");
  ASSERT_TRUE(desc.Ok()) << desc.Message();
  const CharacterDescModel& d = desc.value;
  EXPECT_EQ(d.zuiba, "mouth");
  // A null entry is kept as an empty string instead of being dropped, so later entries hold their
  // index: "d" stays at 3.
  EXPECT_EQ(d.kouhong, (std::vector<std::string>{"a", "", "", "d"}));
  EXPECT_EQ(d.yanying.zhengdayanyingRight, (std::vector<std::string>{"r"}));
  EXPECT_EQ(d.yanying.biyanyingDiSeLeft, "paint");
  EXPECT_EQ(d.fenbing, "");
  EXPECT_FALSE(d.toufa);
  EXPECT_FALSE(d.yanxian.zhengdayanxianLeft) << "a list the file does not name stays absent, not empty";
}

TEST(CharacterDescModel, BadInputNamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* named;
  };
  for (const Case& c :
       {Case{"[1]", "JSON object"}, Case{"{", "line"}, Case{R"({"toufa": "x"})", "/toufa: expected a list"},
        Case{R"({"zuiba": 3})", "/zuiba"}, Case{R"({"saihong": ["a", 1]})", "/saihong/1: expected a string"},
        Case{R"({"mianbu": []})", "/mianbu"},
        Case{R"({"YanYing": {"BiYanYingDiSeLeft": 1}})", "/YanYing/BiYanYingDiSeLeft"}}) {
    auto desc = CharacterDescModel::Parse(c.text, "desc");
    ASSERT_FALSE(desc.Ok()) << c.text;
    EXPECT_NE(desc.Message().find(c.named), std::string::npos) << desc.Message();
    // Searching backwards from position 0 can match only at the very start, so the label given to
    // Parse must open the message.
    EXPECT_EQ(desc.Message().rfind("desc: ", 0), 0u) << desc.Message();
  }
}
