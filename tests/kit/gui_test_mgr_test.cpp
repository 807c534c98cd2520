#include "kit/gui_test_mgr.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

// The overlay on the root's scene, with the screen-control system and a hand-driven pointer.
class GUITestMgrTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ui = std::make_unique<eng::UiSystem>(*world);
    eng::Input::Reset();
    overlay = eng::GameObject::Create("GUITestMgr")->AddComponent<GUITestMgr>();
  }
  void TearDown() override {
    GUITestMgr::curLevelBasePosition = nullptr;
    eng::Input::Reset();
    ui.reset();
    CoreTest::TearDown();
  }
  void Tap(eng::Vec2 at) {
    eng::Input::QueuePointer(at, true);
    Frames(1);
    eng::Input::QueuePointer(at, false);
    Frames(1);
  }
  std::vector<std::string> InfoLines(const LogCapture& log) const {
    std::vector<std::string> lines;
    for (const auto& [level, line] : log.lines)
      if (level == eng::LogLevel::Info) lines.push_back(line);
    return lines;
  }

  // Inside the button: 50 px from the left, 50 px below the top of the 2560 px high screen.
  static constexpr eng::Vec2 kOnButton{60, 2560 - 60};
  std::unique_ptr<eng::UiSystem> ui;
  GUITestMgr* overlay = nullptr;
};

TEST_F(GUITestMgrTest, TheButtonShowsOutsideProductionOnly) {
  struct Case {
    Environment environment;
    bool shown;
  };
  for (const Case& c :
       {Case{Environment::Dev, true}, Case{Environment::Production, false}, Case{Environment::Dev, true}}) {
    SCOPED_TRACE(std::string(EnvironmentName(c.environment)));
    root->environment = c.environment;
    Frames(1);
    auto hits = ui->RaycastAll(kOnButton);
    EXPECT_EQ(!hits.empty() && hits[0].name == "Button1", c.shown);
    EXPECT_EQ(overlay->Overlay()->ActiveInHierarchy(), c.shown);
  }
}

TEST_F(GUITestMgrTest, TheButtonSitsAt50By50WithItsSizeAndTextSize) {
  root->environment = Environment::Dev;
  Frames(1);
  eng::GameObject* button = overlay->Overlay()->Find("Button1");
  ASSERT_NE(button, nullptr);
  eng::Rect r = button->GetComponent<eng::RectTransform>()->CanvasRect();
  // Canvas y grows upwards: the top edge is 50 px below the screen's top.
  EXPECT_FLOAT_EQ(r.x, 50);
  EXPECT_FLOAT_EQ(r.y + r.h, 2560 - 50);
  EXPECT_FLOAT_EQ(r.w, 400);
  EXPECT_FLOAT_EQ(r.h, 100);
  auto* label = button->GetComponentInChildren<eng::UiText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "1");
  EXPECT_EQ(label->FontSize(), 1440 / 20);
  EXPECT_EQ(GUITestMgr::FontSize(1081), 54) << "whole-number division";
}

TEST_F(GUITestMgrTest, PressingTheButtonLogsTheLevelBasePosition) {
  root->environment = Environment::Dev;
  Frames(1);
  {
    LogCapture log;
    Tap(kOnButton);
    EXPECT_EQ(InfoLines(log), std::vector<std::string>{"(0.0, 0.0, 0.0)"}) << "no stage fills the position yet";
  }
  GUITestMgr::curLevelBasePosition = [] { return eng::Vec3{1.24f, -2.f, 0.5f}; };
  {
    LogCapture log;
    Tap(kOnButton);
    Tap({700, 1200});
    EXPECT_EQ(InfoLines(log), std::vector<std::string>{"(1.2, -2.0, 0.5)"});
  }
  // The line is written whatever the environment.
  root->environment = Environment::Production;
  LogCapture log;
  overlay->OnClickButton();
  EXPECT_EQ(InfoLines(log).size(), 1u);
}

}  // namespace
}  // namespace parlor
