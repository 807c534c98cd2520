// The chat tells what she wants, a new conversation each level, under her own face and the level's number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config_parser.h"
#include "platform/host/frame_capture.h"
#include "platform/host/scene_renderer.h"
#include "platform/services/file_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/progress.h"
#include "screens/view_chat.h"
#include "screens_fixture.h"

using namespace parlor;

namespace {

// The packed level table and conversations, so the levels past the table are made as in the game.
class ChatTellingTest : public ScreensTest {
 protected:
  void LoadConfiguration() override {
    ConfigMgr& config = ConfigMgr::Ins();
    config.configModel.emplace();
    std::string error;
    ASSERT_TRUE(config.LoadPackedLevelTable(error)) << error;
    const auto text = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/TaskConfig.json");
    ASSERT_TRUE(text);
    auto tasks = ConfigParser::ParseTaskConfig(*text);
    ASSERT_TRUE(tasks.Ok());
    config.allTaskData = tasks.value;
  }

  // The bubbles' texts of the chat of `level`, hers marked "M: ", the salon's "S: ", the photo "photo".
  std::vector<std::string> ChatOf(int level) {
    Progress::Main().SetCurLevelIndex(level);
    TaskUI* chat = ui->OnOpen<TaskUI>();
    Frames(2);
    std::vector<std::string> lines;
    for (const auto& bubble : chat->allChatView) {
      if (auto* view = bubble->GetComponent<ViewChat>()) {
        const bool hers = view->IsUserView();
        lines.push_back((hers ? "M: " : "S: ") +
                        ScreenParts::Text(hers ? view->txtMsg_User : view->txtMsg_System)->Text());
      } else {
        lines.push_back("photo");
      }
    }
    header = ScreenParts::Text(chat->txtLevel)->Text();
    ui->OnClose<TaskUI>();
    Frames(40);
    return lines;
  }

  std::string header;
};

const char* WantWord(const std::string& type) {
  if (type == "YanYing") return "eyeshadow";
  if (type == "KouHong") return "lipstick";
  return "blush";
}

TEST_F(ChatTellingTest, EveryChatNamesHerWantUnderTheLevelNumberAndNoneComesBackWithinThreeLevels) {
  std::vector<std::vector<std::string>> told;
  for (int level = 0; level < 120; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::vector<std::string> lines = ChatOf(level);
    EXPECT_EQ(header, "Level " + std::to_string(level + 1));
    const std::string want = WantWord(ConfigMgr::Ins().LevelRecord(level)->Type);
    int naming = 0;
    for (const std::string& line : lines)
      if (line.rfind("M: ", 0) == 0 && line.find(want) != std::string::npos) ++naming;
    EXPECT_EQ(naming, 1) << "one of her lines names the " << want;
    for (std::size_t back = 1; back <= 2 && back <= told.size(); ++back)
      EXPECT_NE(lines, told[told.size() - back]) << "the chat of level " << level - static_cast<int>(back);
    told.push_back(lines);
  }
}

TEST_F(ChatTellingTest, HerAvatarIsHerFaceOnThisLevelTakenOnceAndTheStageIsLeftAsItWas) {
  ConfigMgr::Ins().levelConfigDatas[1].OriginTouFa = 3;
  ConfigMgr::Ins().levelConfigDatas[0].OriginTouFa = 0;
  eng::FrameCapture frame(*world, nullptr);
  auto faceOf = [&](int level) {
    Progress::Main().SetCurLevelIndex(level);
    stage->ClearStageForNextLevel();
    TaskUI* chat = ui->OnOpen<TaskUI>();
    Frames(1);
    EXPECT_EQ(chat->Face(), nullptr) << "the drawn head until the stage has rendered her";
    eng::SceneRenderer::Render(*world, frame.GetRenderer(), nullptr);
    Frames(1);
    EXPECT_FALSE(stage->curLevelBase->ActiveSelf()) << "she is off stage again after the capture";
    const eng::SpritePtr face = chat->Face();
    EXPECT_NE(face, nullptr);
    if (!face) return eng::TexturePtr();
    EXPECT_EQ(ScreenParts::Image(chat->imgHeaderHead)->GetSprite(), face);
    for (const auto& bubble : chat->allChatView)
      if (auto* view = bubble->GetComponent<ViewChat>(); view && view->IsUserView()) {
        EXPECT_EQ(ScreenParts::Image(view->imgHead)->GetSprite(), face) << "each of her bubbles";
      }
    ui->OnClose<TaskUI>();
    Frames(40);
    return face->Texture();
  };
  const eng::TexturePtr first = faceOf(0), second = faceOf(1);
  ASSERT_TRUE(first && second);
  const eng::Image& a = first->Pixels();
  const eng::Image& b = second->Pixels();
  ASSERT_EQ(a.Width(), b.Width());
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const eng::Rgba8 p = a.View().Row(y)[x], q = b.View().Row(y)[x];
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++differing;
    }
  EXPECT_GT(differing, a.Width() * a.Height() / 20) << "another hairstyle, another face";

  // The same level again: her face comes at once, without a render.
  Progress::Main().SetCurLevelIndex(1);
  TaskUI* chat = ui->OnOpen<TaskUI>();
  Frames(1);
  ASSERT_NE(chat->Face(), nullptr);
  EXPECT_EQ(chat->Face()->Texture(), second);
}

}  // namespace
