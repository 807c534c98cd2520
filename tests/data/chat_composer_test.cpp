#include "data/chat_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_table_parser.h"
#include "platform/services/file_system.h"

using namespace parlor;

namespace {

// Her want in every language names the kind of the level, and a run of levels of one kind, in any
// order of kinds, never words it the same way twice within three levels.
TEST(ChatComposer, HerWantNamesTheLevelsKindInEveryLanguageWithoutRepeatingWithinThreeLevels) {
  const auto text = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt");
  ASSERT_TRUE(text);
  struct Kind {
    const char* type;
    std::vector<std::pair<const char*, const char*>> words;  // language, the word for it
  };
  const std::vector<Kind> kinds = {
      {"YanYing", {{"English", "eyeshadow"}, {"ChineseSimplified", "眼影"}, {"Thai", "อายแชโดว์"}}},
      {"KouHong", {{"English", "lipstick"}, {"ChineseSimplified", "口红"}, {"Thai", "ลิปสติก"}}},
      {"SaiHong", {{"English", "blush"}, {"ChineseSimplified", "腮红"}, {"Thai", "บลัชออน"}}},
  };
  for (const char* language : {"English", "ChineseSimplified", "Thai"}) {
    auto table = TextTableParser::Parse(*text, language);
    ASSERT_TRUE(table.Ok()) << language;
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.type) + " in " + language);
      std::string word;
      for (const auto& [lang, w] : kind.words)
        if (std::string(lang) == language) word = w;
      for (int level = 0; level < 24; ++level) {
        const std::string key = ChatComposer::WantKey(kind.type, level);
        ASSERT_TRUE(table.value.texts.count(key)) << key;
        EXPECT_NE(table.value.texts.at(key).find(word), std::string::npos) << key << ": " << table.value.texts.at(key);
        for (int back = 1; back <= 2 && back <= level; ++back)
          EXPECT_NE(key, ChatComposer::WantKey(kind.type, level - back)) << "level " << level;
      }
    }
  }
}

TEST(ChatComposer, TheWantMarkerBecomesHerLineAndOnlyThat) {
  const std::vector<std::string> conversation = {"<S>ID_201", "<M>ID_202", "<W>", "<C>", "<S>ID_204"};
  struct Case {
    const char* type;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"YanYing", {"<S>ID_201", "<M>ID_202", "<M>ID_471", "<C>", "<S>ID_204"}},
      {"KouHong", {"<S>ID_201", "<M>ID_202", "<M>ID_475", "<C>", "<S>ID_204"}},
      {"SaiHong", {"<S>ID_201", "<M>ID_202", "<M>ID_479", "<C>", "<S>ID_204"}},
      {"ZhuangShi", {"<S>ID_201", "<M>ID_202", "<C>", "<S>ID_204"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatComposer::Lines(conversation, c.type, 5), c.lines) << c.type;

  TaskData made;
  made.careDescribeData = {{"<S>ID_401", "<M>ID_409", "<M>ID_417", "<C>", "<S>ID_425"}};
  EXPECT_EQ(ChatComposer::MadeConversation(made),
            (std::vector<std::string>{"<S>ID_401", "<M>ID_409", "<W>", "<M>ID_417", "<C>", "<S>ID_425"}))
      << "her want after her occasion";
}

}  // namespace
