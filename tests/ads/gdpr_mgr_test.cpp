// The game's own consent dialog: its texts in the player's language and the answer it passes on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/gdpr_mgr.h"
#include "ads_fixture.h"
#include "data/gp_localize_mgr.h"
#include "platform/services/device_info.h"

namespace parlor {
namespace {

using testing::AdsTest;

// The iterators copy the file byte for byte, line ends included. A file that cannot be opened
// gives an empty string here, not a failure, so the fault shows up later in the test that uses the
// table.
std::string PackedTexts() {
  std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The packed text of `key` in column `column` (1 Chinese, 2 English, 3 Thai).
std::string PackedText(const std::string& table, const std::string& key, int column) {
  // The tab after the key makes the match exact: looking for "ID_10" must not stop at the row of
  // "ID_101".
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "\t", 0) != 0) continue;
    std::istringstream cells(line);
    std::string cell;
    // Cell 0 is the key, so column 2 takes three reads and the last one leaves the English text in
    // `cell`.
    for (int i = 0; i <= column; ++i) std::getline(cells, cell, '\t');
    return cell;
  }
  return "";
}

class GDPRmgrTest : public AdsTest {
 protected:
  void TearDown() override {
    // The override is static state and the language test ends on Thai; without this the next test
    // would start in that language.
    eng::DeviceInfo::SetLanguageOverride("");
    AdsTest::TearDown();
  }
  eng::UiText* Text(const char* name) { return eng::GameObject::Create(name)->AddComponent<eng::UiText>(); }
  // Builds a fresh dialog and points the fixture's members at it, so after a second call they name
  // the newer dialog and its texts.
  GDPRmgr* Dialog() {
    dialog = eng::GameObject::Create("GDPRDialog");
    auto* mgr = eng::GameObject::Create("GDPRmgr")->AddComponent<GDPRmgr>();
    mgr->GDPRDialog = dialog;
    mgr->topText = top = Text("Top");
    mgr->middleText = middle = Text("Middle");
    mgr->downText = down = Text("Down");
    mgr->btnText = button = Text("Button");
    return mgr;
  }
  eng::GameObject* dialog = nullptr;
  eng::UiText *top = nullptr, *middle = nullptr, *down = nullptr, *button = nullptr;
};

TEST_F(GDPRmgrTest, ItsFourTextsComeFromTheTableInThePlayersLanguageAndFont) {
  struct Case {
    const char* language;
    int column;
    eng::Script font;
  };
  const Case cases[] = {
      {"ChineseSimplified", 1, eng::Script::Han}, {"English", 2, eng::Script::Han}, {"Thai", 3, eng::Script::Thai}};
  const std::string table = PackedTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Set before the table is loaded and the texts are filled, so the language is in force
    // whichever step reads it.
    eng::DeviceInfo::SetLanguageOverride(c.language);
    auto* texts = eng::GameObject::Create(std::string("Texts ") + c.language)->AddComponent<GPLocalizeMgr>();
    ASSERT_TRUE(texts->OnInit(table));
    Dialog()->InitText();
    // Built after Dialog(), which has just replaced the four pointers it copies.
    const std::pair<eng::UiText*, const char*> expected[] = {
        {top, "ID_102"}, {middle, "ID_103"}, {down, "ID_104"}, {button, "ID_101"}};
    for (const auto& [text, key] : expected) {
      // PackedText gives "" for a missing key, so two empty texts would otherwise compare equal.
      EXPECT_FALSE(text->Text().empty()) << key;
      EXPECT_EQ(text->Text(), PackedText(table, key, c.column)) << key;
      EXPECT_EQ(text->Font(), c.font) << key;
    }
  }
}

TEST_F(GDPRmgrTest, EitherAnswerGoesToTheAdManagerAndClosesTheDialog) {
  GDPRmgr* first = Dialog();
  EXPECT_EQ(GDPRmgr::instance.Get(), first);
  Dialog();
  EXPECT_EQ(GDPRmgr::instance.Get(), first) << "the first dialog made stays the one";
  for (bool answer : {true, false}) {
    host->Take();
    // The previous answer closed the dialog; unless it is opened again, the check below would pass
    // without the click doing anything.
    first->GDPRDialog.Get()->SetActive(true);
    first->OnClickGDPRBtn(answer);
    EXPECT_EQ(host->Take(), std::vector<std::string>{std::string("agreeGDPR ") + (answer ? "true" : "false")});
    EXPECT_FALSE(first->GDPRDialog.Get()->ActiveSelf());
  }
}

}  // namespace
}  // namespace parlor
