#include <gtest/gtest.h>

#include "platform/ui/ui_text.h"
#include "play/player_options.h"
#include "screens/screen_parts.h"
#include "screens/view_chat.h"
#include "screens_fixture.h"

using namespace parlor;

namespace {

std::string BubbleText(eng::GameObject& bubble) {
  auto* chat = bubble.GetComponent<ViewChat>();
  if (!chat) return "<no chat bubble>";
  eng::UiText* text = ScreenParts::Text(chat->IsUserView() ? chat->txtMsg_User : chat->txtMsg_System);
  return text ? text->Text() : "<no text>";
}

TEST_F(ScreensTest, ChatLinesWithATextKeyShowThatTextAndPlainLinesShowAsWritten) {
  ConfigMgr::Ins().allTaskData->careDescribeData = {
      {"<M>ID_205", "<S>Plain words.", "<S>ID_99999", "<M>ID_ with words", "<C>"}};
  TaskUI* chat = ui->OnOpen<TaskUI>();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(chat->allChatView.size(), 4u) << "a key missing from the table makes no bubble";
  const std::string wedding = ScreenParts::Localized("ID_205");
  ASSERT_FALSE(wedding.empty());
  EXPECT_EQ(BubbleText(*chat->allChatView[0]), wedding);
  EXPECT_EQ(BubbleText(*chat->allChatView[1]), "Plain words.");
  EXPECT_EQ(BubbleText(*chat->allChatView[2]), "ID_ with words");
}

TEST_F(ScreensTest, WithTheColourAidTheShadeSheAsksForIsNamedUnderItsPhoto) {
  ConfigMgr::Ins().allTaskData->careDescribeData = {{"<C>"}};
  for (bool aid : {false, true}) {
    SCOPED_TRACE(aid ? "aid on" : "aid off");
    PlayerOptions::SetColorBlindAid(aid);
    TaskUI* chat = ui->OnOpen<TaskUI>();
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->allChatView.size(), 1u);
    eng::GameObject* name = chat->allChatView[0]->Find("MaskPhoto/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ActiveSelf(), aid);
    if (aid) {
      EXPECT_FALSE(name->GetComponent<eng::UiText>()->Text().empty()) << "the name is in the player's language";
    }
    ui->OnClose<TaskUI>();
  }
}

}  // namespace
