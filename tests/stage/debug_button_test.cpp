#include <gtest/gtest.h>

#include "kit/gui_test_mgr.h"
#include "platform/scene/game_object.h"
#include "stage/canvas_controller.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using namespace parlor;

// The debug button logs where the stage's current level base sits, and the origin once the stage is gone.
TEST_F(EngineTest, TheDebugButtonLogsTheStagesLevelBase) {
  eng::GameObject* stageObject = eng::GameObject::Create("Stage");
  auto* stage = stageObject->AddComponent<CanvasController>();
  eng::GameObject* base = eng::GameObject::Create("LevelBase", stageObject);
  base->SetLocalPosition({1.5f, -2.f, 0.5f});
  stage->curLevelBase = eng::Handle<eng::GameObject>(base);
  auto* debug = eng::GameObject::Create("GUITestMgr")->AddComponent<GUITestMgr>();
  Frames(1);
  LogCapture log;
  debug->OnClickButton();
  stageObject->Destroy();
  Frames(1);
  debug->OnClickButton();
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].second, "(1.5, -2.0, 0.5)");
  EXPECT_EQ(log.lines[1].second, "(0.0, 0.0, 0.0)");
}
