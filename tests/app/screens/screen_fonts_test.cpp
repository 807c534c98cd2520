#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_text.h"
#include "screens/screen_parts.h"
#include "screens/view_chat.h"
#include "screens_fixture.h"

using namespace parlor;

namespace {

// The screens in one of the game's languages.
class ScreenFontsTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string Language() const override { return GetParam(); }
};

struct Shown {
  std::string what;
  eng::UiText* text;
};

// The texts the screens fill in while they run: each one is drawn in the language's font.
TEST_P(ScreenFontsTest, TextsTheScreensFillInUseTheLanguagesFont) {
  const eng::Script font = GPLocalizeMgr::Ins->CurFont();
  std::vector<Shown> shown;

  ConfigMgr::Ins().allTaskData->careDescribeData = {{"<M>ID_205", "<S>ID_205"}};
  TaskUI* chat = ui->OnOpen<TaskUI>();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(chat->allChatView.size(), 2u);
  for (eng::GameObject* bubble : {chat->allChatView[0].Get(), chat->allChatView[1].Get()}) {
    auto* view = bubble->GetComponent<ViewChat>();
    shown.push_back({view->IsUserView() ? "the customer's bubble" : "the salon's bubble",
                     ScreenParts::Text(view->IsUserView() ? view->txtMsg_User : view->txtMsg_System)});
  }

  RoleFinishUI* finish = ui->OnOpen<RoleFinishUI>();
  ASSERT_NE(finish, nullptr);
  shown.push_back({"the finish line", ScreenParts::Text(finish->txtInfo)});

  SingleBtnPopupUI* popup = ui->OnOpen<SingleBtnPopupUI>(MakeArgs(ScreenParts::Localized("ID_305")));
  ASSERT_NE(popup, nullptr);
  shown.push_back({"the pop-up", ScreenParts::Text(popup->txt)});

  GuidePanelUI* guide = ui->OnOpen<GuidePanelUI>(MakeArgs(std::string("KouHong")));
  ASSERT_NE(guide, nullptr);
  shown.push_back({"the tutorial card", ScreenParts::Text(guide->txtGuide)});

  ASSERT_NE(TipsMgrUI::Ins.Get(), nullptr);
  TipsMgrUI::Ins->ShowTip(ScreenParts::Localized("ID_305"));
  eng::GameObject* tips = TipsMgrUI::Ins->gameObject();
  ASSERT_GT(tips->ChildCount(), 0u);
  shown.push_back({"the tip", ScreenParts::Text(tips->Child(tips->ChildCount() - 1)->GetComponent<Tip>()->txt)});

  Frames(2);
  for (const Shown& s : shown) {
    ASSERT_NE(s.text, nullptr) << s.what;
    EXPECT_FALSE(s.text->Text().empty()) << s.what;
    EXPECT_EQ(s.text->Font(), font) << s.what << " in " << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, ScreenFontsTest, ::testing::Values("English", "ChineseSimplified", "Thai"));

}  // namespace
