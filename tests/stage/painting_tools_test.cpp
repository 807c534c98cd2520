#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_stage_fixture.h"
#include "platform/scene/routine.h"
#include "stage/dot_line.h"
#include "stage/kou_hong_tool.h"
#include "stage/sai_hong_tool.h"
#include "stage/yan_ying_tool.h"

namespace parlor {
namespace {

// The finger sits this far below the paint (the tools' templates draw them above the finger).
constexpr eng::Vec2 kFingerShift{0, -1.1f};

class PaintingToolsTest : public GameStageTest {
 protected:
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
  // Level 14, the first made past the table, is a blush level with the accessory steps.
  SaiHongTool* Blush() {
    UseLevel(14);
    auto* tool = dynamic_cast<SaiHongTool*>(StartTool(mixed, shading));
    EXPECT_NE(tool, nullptr);
    Seconds(2.1f);
    return tool;
  }
  // The painting tool of level 1 (lipstick), 2 (eyeshadow) or 14 (blush), arrived.
  ToolBase* Painter(int level) {
    if (level == 1) return Lipstick();
    if (level == 14) return Blush();
    return Eyeshadow();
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

TEST_F(PaintingToolsTest, AWholeBlushLevelNeedsBothCheeks) {
  SaiHongTool* tool = Blush();
  ASSERT_TRUE(tool->IsCanDrag);
  EXPECT_EQ(Base()->LocalScale().x, 2.f) << "the base zooms in, less than on the eyes or lips: both cheeks show";
  // One outline round each cheek, and none across the nose between them.
  ASSERT_TRUE(ToolBase::dotLineRect);
  const eng::Rect cheeks = L().saihongBeiJing->WorldBounds();
  const float middle = cheeks.x + cheeks.w / 2;
  std::vector<DotLine*> outlines = ToolBase::dotLineRect->GetComponentsInChildren<DotLine>();
  ASSERT_EQ(outlines.size(), 2u);
  for (size_t i = 0; i < outlines.size(); ++i) {
    const DotLine::Corners at = outlines[i]->Positions();
    const float left = at[0].x, right = at[1].x;
    SCOPED_TRACE(i);
    EXPECT_LT(right - left, cheeks.w / 2);
    EXPECT_TRUE(right < middle || left > middle) << left << " .. " << right << " around " << middle;
    EXPECT_GE(left, cheeks.x - 0.01f);
    EXPECT_LE(right, cheeks.x + cheeks.w + 0.01f);
    EXPECT_GT(at[0].y, at[2].y);
  }
  EXPECT_NE(outlines[0]->Positions()[0].x < middle, outlines[1]->Positions()[0].x < middle) << "both cheeks";
  EXPECT_EQ(screens->Count("steps description"), 1);
  EXPECT_TRUE(L().saihongBeiJing->gameObject()->ActiveSelf());
  EXPECT_EQ(L().saihongBeiJing->GetColor(), mixed);
  EXPECT_FALSE(L().saihong->gameObject()->ActiveSelf()) << "the printed blush gives way";
  // Her right cheek alone (the left half of the picture) is not enough.
  const eng::Rect b = L().saihongBeiJing->WorldBounds();
  eng::Vec2 at;
  for (int row = 0; row <= 6; ++row)
    for (int col = 0; col <= 8; ++col) {
      const float x = b.x + b.w * 0.5f * (row % 2 ? 8 - col : col) / 8.f, y = b.y + b.h * row / 6.f;
      at = eng::Camera::Main()->WorldToScreenPoint({x + kFingerShift.x, y + kFingerShift.y, 0});
      if (row == 0 && col == 0) Press(at);
      else MoveTo(at);
    }
  Release(at);
  EXPECT_EQ(screens->Count("guide open SaiHong"), 1) << "a stroke shows how to brush";
  EXPECT_EQ(screens->Count("guide close"), 1);
  EXPECT_TRUE(tool->IsCanDrag) << "one cheek leaves the tool painting";
  const float share = tool->drawable_BeiJing->GetPaintPercent();
  EXPECT_GT(share, 0.2f);
  EXPECT_LT(share, tool->drawable_BeiJing->finishPercent);
  PaintOver(L().saihongBeiJing, kFingerShift);
  EXPECT_FALSE(tool->IsCanDrag) << "both cheeks finish the step";
  Seconds(1.1f);
  EXPECT_EQ(screens->Count("btnGoZhuangShi"), 1) << "level 14 has the accessory steps";
  EXPECT_EQ(stage->toolParent->ChildCount(), 0u);
  Seconds(1.1f);
  EXPECT_EQ(Base()->LocalScale().x, 1.f);
  EXPECT_TRUE(L().saihongBeiJing->gameObject()->ActiveSelf()) << "the blush stays";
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

// The two painting tools alike: the level, the layer it paints first, and its stroke flag.
struct PaintCase {
  const char* name;
  int level;
  LayerRef TargetLayer::*layer;
};
const PaintCase kPaintCases[] = {
    {"lipstick", 1, &TargetLayer::kouhongBeiJing},
    {"eyeshadow", 2, &TargetLayer::biyanyingDiSeRight},
    {"blush", 14, &TargetLayer::saihongBeiJing},
};

bool Dragging(ToolBase* tool) {
  if (auto* eyes = dynamic_cast<YanYingTool*>(tool)) return eyes->isDragging;
  if (auto* lips = dynamic_cast<KouHongTool*>(tool)) return lips->isDragging;
  if (auto* cheeks = dynamic_cast<SaiHongTool*>(tool)) return cheeks->isDragging;
  return false;
}

TEST_F(PaintingToolsTest, ADialogOverTheStageEndsTheStrokeAndItsSound) {
  for (const PaintCase& c : kPaintCases) {
    SCOPED_TRACE(c.name);
    ToolBase* tool = Painter(c.level);
    const LayerRef& layer = L().*(c.layer);
    const eng::Vec2 at = ScreenAt(layer, kFingerShift);
    Press(at);
    MoveTo({at.x + 20, at.y});
    ASSERT_TRUE(Dragging(tool));
    // Esc mid-stroke: the quit dialog closes the gate; the finger lifts over the dialog.
    StageInputGate::GetMouseButtonOnUse = false;
    Frames(1);
    EXPECT_FALSE(Dragging(tool)) << "the stroke ends with the gate";
    EXPECT_EQ(device->Requests().back(), "effect stop") << "the paint sound stops under the dialog";
    EXPECT_FALSE(screens->guideOpen);
    Release(at);
    Frames(30);
    // Cancel: the gate opens; the next press starts on the bottom bar, which is no stroke.
    StageInputGate::GetMouseButtonOnUse = true;
    const eng::Vec3 toolAt = tool->gameObject()->Position();
    DrawableExt* base = tool->PaintSurfaces().front().Get();
    const std::vector<eng::Color> before = base->PaintedRegion().Colors();
    eng::UiRaycast::SetProvider([](eng::Vec2) { return std::vector<eng::RaycastHit>{{nullptr, "BottomBar"}}; });
    const eng::Vec2 bar = ScreenAt(layer, {0, -6});
    Press(bar);
    MoveTo({bar.x + 40, bar.y});
    MoveTo(at);
    eng::UiRaycast::SetProvider({});
    EXPECT_FALSE(Dragging(tool));
    EXPECT_EQ(tool->gameObject()->Position(), toolAt) << "the brush stays where it was";
    EXPECT_TRUE(base->PaintedRegion().Colors() == before) << "nothing is painted";
    Release(at);
    stage->OnBackToMain();
    Frames(2);
  }
}

// A finger holds the brush above itself so she sees where it paints; a mouse covers nothing, so its
// brush paints right under the pointer.
TEST_F(PaintingToolsTest, AMouseBrushPaintsUnderThePointerAFingerBrushAboveTheFinger) {
  struct PointerCase {
    const char* name;
    eng::PointerKind kind;
    eng::Vec2 pointerShift;  // where the pointer presses, from the layer's centre
  };
  const PointerCase kPointers[] = {
      {"mouse", eng::PointerKind::Mouse, {0, 0}},
      {"touch", eng::PointerKind::Touch, kFingerShift},
  };
  for (const PaintCase& c : kPaintCases)
    for (const PointerCase& p : kPointers) {
      SCOPED_TRACE(std::string(c.name) + " by " + p.name);
      ToolBase* tool = Painter(c.level);
      const LayerRef& layer = L().*(c.layer);
      const eng::Vec2 at = ScreenAt(layer, p.pointerShift);
      eng::Input::QueuePointer(at, true, p.kind);
      Frames(1);
      eng::Input::QueuePointer(at, true, p.kind);
      Frames(1);
      ASSERT_TRUE(Dragging(tool));
      const eng::Image painted = tool->PaintSurfaces().front().Get()->PaintedRegion();
      ASSERT_GT(painted.Width(), 0);
      // The paint's middle lies at the layer's centre.
      double sumX = 0, sumY = 0, count = 0;
      for (int y = 0; y < painted.Height(); ++y)
        for (int x = 0; x < painted.Width(); ++x)
          if (painted.At(x, y).a > 0) sumX += x, sumY += y, count += 1;
      ASSERT_GT(count, 0) << "nothing painted";
      EXPECT_NEAR(sumX / count, painted.Width() / 2.0, painted.Width() * 0.05);
      EXPECT_NEAR(sumY / count, painted.Height() / 2.0, painted.Height() * 0.05);
      if (p.kind == eng::PointerKind::Mouse) {
        const eng::Vec3 pointer = eng::Camera::Main()->ScreenToWorldPoint(at), toolAt = tool->gameObject()->Position();
        EXPECT_NEAR(toolAt.x, pointer.x, 1e-3f) << "the brush sits on the pointer";
        EXPECT_NEAR(toolAt.y, pointer.y, 1e-3f);
      }
      eng::Input::QueuePointer(at, false, p.kind);
      Frames(1);
      stage->OnBackToMain();
      Frames(2);
    }
}

// What the quit dialog's "Yes" does on the frame the finger lifts from it: the stage goes home while the
// tool, gone only at the end of the frame, still runs.
class ConfirmHome {
 public:
  ConfirmHome(eng::World& world, CanvasController& stage) : world_(world) {
    hook_ = world.AddHook(eng::FramePhase::UiEvents, [this, &stage] {
      if (!armed_) return;
      armed_ = false;
      stage.OnBackToMain();
      StageInputGate::GetMouseButtonOnUse = true;
    });
  }
  ~ConfirmHome() { world_.RemoveHook(hook_); }
  void Arm() { armed_ = true; }

 private:
  eng::World& world_;
  int hook_ = 0;
  bool armed_ = false;
};

TEST_F(PaintingToolsTest, YesOnTheQuitDialogLeavesTheAbandonedStrokeUnjudged) {
  struct Case {
    const char* name;
    int level;
    bool leftEye;
    LayerRef TargetLayer::*painted;
  };
  const Case cases[] = {
      {"lipstick", 1, false, &TargetLayer::kouhongBeiJing},
      {"eyeshadow, right eye", 2, false, &TargetLayer::biyanyingDiSeRight},
      {"eyeshadow, left eye", 2, true, &TargetLayer::biyanyingDiSeLeft},
  };
  ConfirmHome yes(*world, *stage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.level == 1) Lipstick();
    else Eyeshadow();
    if (c.leftEye) {
      PaintOver(L().biyanyingDiSeRight, kFingerShift);
      Seconds(2.1f);
    }
    // Nearly the whole layer painted, the finger still down: Esc, lift, then "Yes".
    const eng::Vec2 at = PaintOver(L().*(c.painted), kFingerShift, false);
    StageInputGate::GetMouseButtonOnUse = false;
    Frames(1);
    Release(at);
    Frames(10);
    const eng::Vec2 button = ScreenAt(L().*(c.painted), {0, -6});
    Press(button);
    yes.Arm();
    Release(button);
    Seconds(2);
    EXPECT_EQ(screens->Count("btnGoFinishUI") + screens->Count("btnGoZhuangShi"), 0) << "the step never finishes";
    EXPECT_FALSE(Base()->ActiveSelf());
    EXPECT_EQ(Base()->LocalScale().x, CanvasController::kHomeScale) << "she rests at the home scale";
    EXPECT_EQ(Base()->Position(), (eng::Vec3{0, 0, 0}));
    if (c.level == 1) {
      EXPECT_TRUE(L().zuiba->gameObject()->ActiveSelf()) << "her mouth stays";
    }
    for (const LayerRef* open : {&L().zhengdayanyingDiSeRight, &L().zhengdayanyingDiSeLeft})
      EXPECT_FALSE((*open)->gameObject()->ActiveSelf()) << "she wears no abandoned eyeshadow";
  }
}

// The layers she shows, by name.
std::set<std::string> Shown(const eng::GameObject& character) {
  std::set<std::string> names;
  for (eng::SpriteRenderer* s : character.GetComponentsInChildren<eng::SpriteRenderer>())
    if (s->gameObject()->ActiveInHierarchy()) names.insert(s->gameObject()->Name());
  return names;
}

TEST_F(PaintingToolsTest, SheLeavesALevelAsSheCameLookingWithHerEyesOpen) {
  struct Case {
    const char* name;
    int level;
    float after;
  };
  const Case cases[] = {
      {"eyeshadow arriving", 2, 0.5f},
      {"eyeshadow on the right eye", 2, 2.1f},
      {"eyeshadow between the eyes", 2, -1},
      {"lipstick", 1, 2.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseLevel(c.level);
    stage->curLevelBase->SetActive(true);
    const std::set<std::string> before = Shown(*stage->curCharacterT);
    StartTool();
    if (c.after < 0) {
      Seconds(2.1f);
      PaintOver(L().biyanyingDiSeRight, kFingerShift);
      Seconds(0.5f);
    } else {
      Seconds(c.after);
    }
    stage->OnBackToMain();
    Frames(2);
    stage->curLevelBase->SetActive(true);
    EXPECT_EQ(Shown(*stage->curCharacterT), before);
    EXPECT_FALSE(L().biyanRight->gameObject()->ActiveSelf()) << "her eyes are open";
  }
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
