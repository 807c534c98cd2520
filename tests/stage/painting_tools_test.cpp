/*
 * Plays the eyeshadow and lipstick tools on the stage prefab from arrival to departure. A helper
 * starts the tool and waits until it is ready, strokes then cover the target layers, and the tests
 * read the layers, the base's zoom and the screens' requests. Eyeshadow does the right eye,
 * switches, then does the left; lipstick has one target. The remaining tests break into this
 * course with early presses, a closed gate, or a return home.
 */
#include <gtest/gtest.h>

#include "game_stage_fixture.h"
#include "platform/scene/routine.h"
#include "stage/kou_hong_tool.h"
#include "stage/yan_ying_tool.h"

namespace parlor {
namespace {

// The finger sits this far below the paint (the tools' templates draw them above the finger).
constexpr eng::Vec2 kFingerShift{0, -1.1f};

class PaintingToolsTest : public GameStageTest {
 protected:
  // Level 2 is what makes the stage create an eyeshadow tool. The wait runs just past the two
  // seconds or so of zoom and arrival, before which strokes have no effect.
  YanYingTool* Eyeshadow() {
    UseLevel(2);
    auto* tool = dynamic_cast<YanYingTool*>(StartTool(mixed, shading));
    EXPECT_NE(tool, nullptr);
    Seconds(2.1f);
    return tool;
  }
  KouHongTool* Lipstick() {
    UseLevel(1);
    auto* tool = dynamic_cast<KouHongTool*>(StartTool(mixed, shading));
    EXPECT_NE(tool, nullptr);
    Seconds(2.1f);
    return tool;
  }
  const TargetLayer& L() const { return stage->globalLayer; }
  eng::GameObject* Base() const { return stage->curLevelBase.Get(); }

  eng::Color mixed{0.9f, 0.4f, 0.5f, 1}, shading{0.5f, 0.2f, 0.3f, 1};
};

TEST_F(PaintingToolsTest, TheMixedAndShadingColoursGoWhereTheEyeshadowPutsThem) {
  Eyeshadow();
  // On the closed eye the two colours are crossed: each layer's renderer and its material hold
  // opposite ones. The open-eye layers must match the closed ones' renderer colours, so the shadow
  // looks the same when the eyes open.
  EXPECT_EQ(L().biyanyingYinYingSeRight->GetColor(), mixed);
  EXPECT_EQ(L().biyanyingDiSeRight->GetMaterial()->GetColor("_Color"), mixed);
  EXPECT_EQ(L().biyanyingDiSeRight->GetColor(), shading);
  EXPECT_EQ(L().biyanyingYinYingSeRight->GetMaterial()->GetColor("_Color"), shading);
  EXPECT_EQ(L().zhengdayanyingDiSeRight->GetColor(), shading);
  EXPECT_EQ(L().zhengdayanyingYinYingSeRight->GetColor(), mixed);
}

TEST_F(PaintingToolsTest, AWholeEyeshadowLevel) {
  YanYingTool* tool = Eyeshadow();
  EXPECT_EQ(Base()->LocalScale().x, 2.5f) << "the base zooms in";
  EXPECT_TRUE(ToolBase::dotLineRect) << "the outline marks the right eye";
  EXPECT_TRUE(L().biyanRight->gameObject()->ActiveSelf()) << "her eyes are closed for painting";
  // One full pass covers enough to finish the right eye, so the tool has already turned to the
  // left one when the finger lifts.
  PaintOver(L().biyanyingDiSeRight, kFingerShift);
  EXPECT_EQ(tool->eyeIndex, 1);
  EXPECT_FALSE(tool->isReady) << "the tool leaves while the eyes blink";
  EXPECT_EQ(screens->Count("guide open YanYing"), 1);
  // The switch takes about as long as the first arrival, and a stroke on the left eye counts only
  // once the tool is ready again.
  Seconds(2.1f);
  ASSERT_TRUE(tool->isReady);
  PaintOver(L().biyanyingDiSeLeft, kFingerShift);
  EXPECT_EQ(screens->Count("guide open YanYing"), 1) << "the guide opens on the right eye only";
  Seconds(1.1f);
  EXPECT_EQ(screens->Count("btnGoZhuangShi"), 1) << "level 2 goes on to the accessories";
  EXPECT_EQ(stage->toolParent->ChildCount(), 0u);
  EXPECT_FALSE(ToolBase::dotLineRect);
  EXPECT_EQ(Base()->LocalScale().x, 1.f) << "the base rests at 1";
  EXPECT_EQ(Base()->Position(), (eng::Vec3{0, 0, 0}));
  EXPECT_TRUE(L().zhengdayanyingDiSeLeft->gameObject()->ActiveSelf());
  EXPECT_FALSE(L().biyanRight->gameObject()->ActiveSelf()) << "the eyes open on the finished shadow";
}

TEST_F(PaintingToolsTest, AStrokeDuringTheMoveOutDoesNotFinishTwice) {
  YanYingTool* tool = Eyeshadow();
  PaintOver(L().biyanyingDiSeRight, kFingerShift);
  Seconds(2.1f);
  PaintOver(L().biyanyingDiSeLeft, kFingerShift);
  ASSERT_FALSE(tool->isReady);
  // This stroke lasts just over a second and so runs through the move-out; the wait after it
  // leaves time for a second finish to show in the count.
  PaintOver(L().biyanyingDiSeLeft, kFingerShift);
  Seconds(1.5f);
  EXPECT_EQ(screens->Count("btnGoZhuangShi"), 1);
}

TEST_F(PaintingToolsTest, PressesBeforeTheToolArrivesOrThroughAClosedGateDoNothing) {
  UseLevel(2);
  auto* tool = dynamic_cast<YanYingTool*>(StartTool());
  // Ten frames and the stroke's 64 make about 1.2 seconds, so the whole stroke falls before the
  // tool is ready.
  Frames(10);
  PaintOver(L().biyanyingDiSeRight, kFingerShift);
  EXPECT_FALSE(tool->isDragging);
  EXPECT_EQ(tool->eyeIndex, 0);
  // The tool is ready after this wait, which leaves the closed gate as the only thing holding back
  // the next stroke.
  Seconds(2);
  StageInputGate::GetMouseButtonOnUse = false;
  PaintOver(L().biyanyingDiSeRight, kFingerShift);
  EXPECT_EQ(tool->eyeIndex, 0);
  EXPECT_EQ(screens->Count("guide open YanYing"), 0);
}

TEST_F(PaintingToolsTest, ThePaintingSoundStartsOncePerStroke) {
  Eyeshadow();
  // Requests made while the stage and tool were starting are dropped, so that only this stroke's
  // are counted.
  device->ClearRequests();
  const eng::Vec2 at = ScreenAt(L().biyanyingDiSeRight, kFingerShift);
  Press(at);
  // The finger stays down through 20 one-pixel moves; starting the loop again on each frame would
  // give many starts instead of one.
  for (int i = 0; i < 20; ++i) MoveTo({at.x + i, at.y});
  Release(at);
  int starts = 0;
  for (const std::string& r : device->Requests()) starts += r == "effect loop Sound/brush_paint";
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(device->Requests().back(), "effect stop");
}

TEST_F(PaintingToolsTest, AWholeLipstickLevelAndItsGuidePanel) {
  KouHongTool* tool = Lipstick();
  ASSERT_TRUE(tool->IsCanDrag);
  // A press on the bottom bar is no stroke, yet its release closes the guide.
  eng::UiRaycast::SetProvider([](eng::Vec2) { return std::vector<eng::RaycastHit>{{nullptr, "BottomBar"}}; });
  const eng::Vec2 off = ScreenAt(L().kouhongBeiJing, {0, -6});
  Press(off);
  Release(off);
  // The provider reports the bar at every point, so it has to be removed or the real stroke below
  // would be taken for a press on the bar too.
  eng::UiRaycast::SetProvider({});
  EXPECT_FALSE(tool->isDragging);
  EXPECT_EQ(screens->Count("guide open KouHong"), 0);
  EXPECT_EQ(screens->Count("guide close"), 1) << "every release closes the guide, stroke or not";
  PaintOver(L().kouhongBeiJing, kFingerShift);
  EXPECT_EQ(screens->Count("guide open KouHong"), 1);
  EXPECT_FALSE(L().zuiba->gameObject()->ActiveSelf()) << "the bare mouth goes";
  EXPECT_FALSE(tool->IsCanDrag);
  Seconds(1.1f);
  EXPECT_EQ(screens->Count("btnGoFinishUI"), 1) << "level 1 has no accessories";
  EXPECT_EQ(stage->toolParent->ChildCount(), 0u);
  // The lipstick level gets a further wait before its base is checked; in the eyeshadow level the
  // base already rests at 1 when the button is asked for.
  Seconds(1.1f);
  EXPECT_EQ(Base()->LocalScale().x, 1.f);
  EXPECT_TRUE(L().kouhongBeiJing->gameObject()->ActiveSelf()) << "the lipstick stays";
}

TEST_F(PaintingToolsTest, HomeMidZoomLeavesNothingRunningAndTheBaseAtItsRest) {
  // The times fall early in the arrival, later in it, and past it, where the press below begins a
  // real stroke that going home then cuts short.
  for (float after : {0.5f, 1.5f, 2.5f}) {
    SCOPED_TRACE(after);
    UseLevel(2);
    StartTool();
    Seconds(after);
    const eng::Vec2 at = ScreenAt(L().biyanyingDiSeRight, kFingerShift);
    Press(at);
    MoveTo({at.x + 30, at.y});
    stage->OnBackToMain();
    Frames(2);
    EXPECT_EQ(stage->toolParent->ChildCount(), 0u);
    EXPECT_FALSE(ToolBase::dotLineRect);
    EXPECT_FALSE(Base()->ActiveSelf());
    EXPECT_EQ(Base()->LocalScale().x, 0.7f);
    EXPECT_EQ(eng::TweenService::Main().ActiveCount(), 0u) << "no tween of the tool or the base outlives it";
    // A tween that had survived would move the base during these seconds, so scale and position
    // are checked again afterwards.
    Seconds(3);
    EXPECT_EQ(Base()->LocalScale().x, 0.7f);
    EXPECT_EQ(Base()->Position(), (eng::Vec3{0, 0, 0}));
    // The pointer is lifted so that the next round's Press is a new press and not a continued
    // hold.
    Release(at);
  }
  EXPECT_EQ(screens->Count("home"), 3);
}

TEST_F(PaintingToolsTest, LeavingDuringTheSwitchBetweenTheEyesStopsItsTimedSteps) {
  YanYingTool* tool = Eyeshadow();
  PaintOver(L().biyanyingDiSeRight, kFingerShift);
  ASSERT_EQ(tool->eyeIndex, 1);
  // Half a second lies inside the roughly two-second switch, with its later steps still to come.
  Seconds(0.5f);
  stage->OnBackToMain();
  Frames(2);
  EXPECT_EQ(eng::TweenService::Main().ActiveCount(), 0u) << "the switch's second step never comes";
  Seconds(2);
  EXPECT_FALSE(ToolBase::dotLineRect) << "no outline is drawn round the left eye of a tool that is gone";
  EXPECT_FALSE(L().biyanyingDiSeLeft->gameObject()->ActiveSelf());
}

TEST_F(PaintingToolsTest, ResetCameraAtTheRequestedPlaceCallsBackAtOnce) {
  stage->SetLevelBaseRest(1, {0, 0, 0}, true);
  int called = 0;
  // The base already has this scale and place, so the callback runs inside the call itself, before
  // any frame passes.
  stage->ResetCamera(1, [&] { ++called; }, 1, {0, 0, 0});
  EXPECT_EQ(called, 1);
  EXPECT_EQ(eng::TweenService::Main().ActiveCount(), 0u);
  // Scale and place both differ now, so the base moves over one second and the callback waits for
  // the end: the count stays 1 until the clock has run.
  stage->ResetCamera(2, [&] { ++called; }, 1, {0, 1, 0});
  EXPECT_EQ(called, 1);
  Seconds(1.1f);
  EXPECT_EQ(called, 2);
  EXPECT_EQ(Base()->LocalScale().x, 2.f);
}

}  // namespace
}  // namespace parlor
