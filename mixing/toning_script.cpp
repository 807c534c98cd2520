#include "mixing/toning_script.h"

#include <optional>

#include "ads/da_dian_event_mgr.h"
#include "ads/reward_video_offer.h"
#include "data/config_mgr.h"
#include "kit/fun.h"
#include "mixing/board_surface_image.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/sprite_renderer.h"
#include "play/mix_rules.h"

namespace parlor {
namespace {

using eng::GameObject;
using eng::Handle;

// Gives null for a missing object as well as a missing component, so the helpers below quietly
// skip elements the prefab leaves out.
template <class T>
T* Part(const Handle<GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Tint(const Handle<GameObject>& object, eng::Color color) {
  if (auto* graphic = Part<eng::UiGraphic>(object)) graphic->SetColor(color);
}

void Write(const Handle<GameObject>& object, const std::string& text) {
  if (auto* label = Part<eng::UiText>(object)) label->SetText(text);
}

void Picture(const Handle<GameObject>& object, const std::vector<eng::SpritePtr>& sprites, size_t index) {
  if (auto* image = Part<eng::UiImage>(object); image && index < sprites.size()) image->SetSprite(sprites[index]);
}

eng::Color Display(eng::Color table) { return MixRules::Display(table); }

eng::Vec2 CanvasCenter(const Handle<GameObject>& object) {
  auto* rect = Part<eng::RectTransform>(object);
  return rect ? rect->CanvasCenter() : eng::Vec2{};
}

// The world point under a screen point: the main camera's, or the default view's (size 10, centred).
eng::Vec3 WorldAt(eng::Vec2 screen) {
  if (eng::Camera* camera = eng::Camera::Main()) return camera->ScreenToWorldPoint(screen);
  // A view of size 10 reaches 10 units up and down from its centre, so the canvas height spans 20
  // units.
  const float perUnit = eng::Camera::kCanvasHeight / 20.f;
  return {(screen.x - eng::Camera::kCanvasWidth / 2.f) / perUnit,
          (screen.y - eng::Camera::kCanvasHeight / 2.f) / perUnit, 0};
}

}  // namespace

void ToningScript::Init(int type, eng::Color color1, eng::Color color2, const std::vector<int>& OriginColorNum,
                        CommitCall call, const BoardStageParts& stage) {
  DaDianEventMgr::LogCustomEvent("step_start", "level_ID", levelIndex, "step1", 0);
  mOriginColorNum = OriginColorNum;
  for (int i = 0; i < 3; ++i)
    Write(mButtonHintText[i], std::to_string(i < static_cast<int>(mOriginColorNum.size()) ? mOriginColorNum[i] : 0));
  painter.Bind(stage.square.Get());
  mCamera = stage.camera;
  takesTouches_ = stage.takesTouches;
  if (stage.tutorialHand) TakeTheStageHand(stage.tutorialHand.Get());
  mCommitCall = std::move(call);
  if (mUltimateImage) ultimateHome_ = mUltimateImage->LocalPosition();
  mEndColor = color1;
  mEndColor2 = color2;
  drawType = type;
  InitTarget();
  InitConfig();
  LayTheSquareUnderTheDisplay();
  painter.InitPaint();
  InitButton();
  lastTime = eng::Time::TimeSinceStart();
  if (showReward != 0) {
    Show(bubble.mBubbleButton, true);
    bubble.isOpen = [self = Handle<ToningScript>(this)] { return self && self->isOpen; };
    bubble.StartBubbleAnim();
  } else {
    isOpen = false;
  }
  if (levelIndex == 0) {
    tutorial.mTutorialState = 1;
    tutorial.StartButtonTutorialImage();
  }
  if (auto* display = Part<BoardSurfaceImage>(mTargetRoot)) display->SetMaterial(painter.SquareMaterial());
  initialized_ = true;
}

void ToningScript::TakeTheStageHand(GameObject* hand) {
  // The stage's hand sweeps from where this screen keeps its own, which stays hidden.
  if (GameObject* own = tutorial.mTutorialImage2.Get(); own && own != hand) {
    const eng::Vec2 off = CanvasCenter(tutorial.mTutorialImage2) - CanvasCenter(eng::Handle<GameObject>(hand));
    hand->SetLocalPosition(hand->LocalPosition() + eng::Vec3{off.x, off.y, 0});
    own->SetActive(false);
  }
  // Has to happen before the tutorial starts, since its moves act on whichever hand this handle
  // names at that time.
  tutorial.mTutorialImage2 = hand;
}

// Type 2 is the mouth, and other values are treated as eyes. The suffixes do not mark the same
// role in both: for eyes the main colour goes to mEyeShadow_2 and the shading to mEyeShadow, while
// for the mouth the main colour goes to mMouth and the shading to mMouth_2.
void ToningScript::InitTarget() {
  Picture(mTargetImg, mSpriteList, drawType == 2 ? 1 : 0);
  const bool eyes = drawType != 2;
  Show(mEyeShadow, eyes);
  Show(mMouth, !eyes);
  if (eyes) {
    Tint(mEyeShadow_2, Display(mEndColor));
    Tint(mEyeShadow, Display(mEndColor2));
  } else {
    Tint(mMouth, Display(mEndColor));
    Tint(mMouth_2, Display(mEndColor2));
  }
  const std::vector<eng::SpritePtr>& decorations = eyes ? mEyeColorButtonSprite : mMouthColorButtonSprite;
  for (auto& pair : mColorButtonImage) {
    Picture(pair[0], decorations, 0);
    Picture(pair[1], decorations, 1);
  }
}

void ToningScript::InitConfig() {
  mDrawColorList = ConfigMgr::Ins().mColorList;
  palette = MixRules::PaletteOf(mDrawColorList);
  for (int i = 0; i < 3; ++i) Tint(mButtonImage[i], Display(palette.base[i]));
  colorAid.Bind(*gameObject());
  colorAid.ShowBaseColors({Display(palette.base[0]), Display(palette.base[1]), Display(palette.base[2])});
}

void ToningScript::LayTheSquareUnderTheDisplay() {
  GameObject* square = painter.targetRoot.Get();
  auto* display = Part<eng::RectTransform>(mTargetRoot);
  if (!square || !display) return;
  // The square's paint covers its local x -0.7..0.3 and y -0.3..0.7: that goes under the display.
  const eng::Rect shown = display->CanvasRect();
  const eng::Vec3 corner = WorldAt({shown.x, shown.y});
  const eng::Vec3 far = WorldAt({shown.x + shown.w, shown.y + shown.h});
  const float side = far.x - corner.x;
  GameObject* parent = square->Parent();
  const eng::Vec3 parentScale = parent ? parent->LossyScale() : eng::Vec3::One();
  // An empty display leaves nothing to cover, and a parent scale of zero would be divided by
  // below.
  if (side <= 0 || parentScale.x == 0 || parentScale.y == 0) return;
  const float height = far.y - corner.y;
  // A stamp ends at the pen point; half a stamp along, its centre lies under the finger.
  const eng::Vec2 halfStamp = painter.brushTex ? eng::Vec2{0.25f * painter.brushTex->Width() / BoardPainter::sizeW,
                                                           0.25f * painter.brushTex->Height() / BoardPainter::sizeH}
                                               : eng::Vec2{};
  // The size wanted is in world units, so the parent's scale is divided out: a side of 6 under a
  // parent scaled by 2 needs a local scale of 3.
  square->SetLocalScale({side / parentScale.x, height / parentScale.y, 1});
  // The paint starts 0.7 of a side left of the square's origin and 0.3 below it, so the origin is
  // set that far in from the corner. With a corner at x = 0, a side of 10 and no brush, the origin
  // lands on x = 7 and the paint begins at 7 - 7 = 0.
  square->SetPosition(
      {corner.x + (0.7f - halfStamp.x) * side, corner.y + (0.3f + halfStamp.y) * height, square->Position().z});
}

void ToningScript::InitButton() {
  const Handle<ToningScript> self(this);
  // The listener reaches the board through a handle, so a click after the board has gone does
  // nothing. Elements without a button are skipped.
  auto bind = [&self](const Handle<GameObject>& object, void (ToningScript::*handler)()) {
    if (auto* button = Part<eng::Button>(object))
      button->OnClickEvent().AddListener([self, handler] {
        if (ToningScript* board = self.Get()) (board->*handler)();
      });
  };
  bind(mButton[0], &ToningScript::ClickButton1);
  bind(mButton[1], &ToningScript::ClickButton2);
  bind(mButton[2], &ToningScript::ClickButton3);
  bind(mResetButton, &ToningScript::ClickResetButton);
  bind(mConfirmButton, &ToningScript::ClickConfirmButton);
  bind(mAdvertButton, &ToningScript::ClickAdvertButton);
  bind(mProceedButton, &ToningScript::ClickProceedButton);
  bind(mCommitButton, &ToningScript::ClickCommitButton);
  bind(bubble.mBubbleButton, &ToningScript::ClickBubbleButton);
}

void ToningScript::ClickColorButton(int index) {
  // The release of a touch that dragged its colour away and back onto the button presses nothing more.
  if (pressDrag.Took()) return;
  PressColour(index);
}

void ToningScript::TakeByDragging(int index) {
  PressColour(index);
  phase_ = PressPhase::kPending;
}

void ToningScript::PressColour(int index) {
  if (GameObject* pointer = mPointer.Get()) {
    // The pointer's pop when a colour is taken.
    auto& tweens = eng::TweenService::Main();
    tweens.KillTweensOf(mPointer);
    pointer->SetLocalScale(eng::Vec3::One());
    tweens.NewSequence().Append(tweens.Scale(pointer, 1.25f, 0.08f)).Append(tweens.Scale(pointer, 1.f, 0.12f));
  }
  Tint(mPointImage, Display(palette.base[index]));
  phase_ = PressPhase::kButtonHeld;
  ClickTime = 0;
  resetColor(index, false);
  if (index == 0 && tutorial.mTutorialState == 1) {
    tutorial.mTutorialState = 2;
    tutorial.StartDrawingBoardTutorialImage();
  }
}

void ToningScript::resetColor(int buttonIndex, bool) {
  Level_1_index = buttonIndex;
  Fun::Log("Level_1_index = " + std::to_string(buttonIndex));
  if (MixRules::WouldComplete(mOriginColorNum, mList, buttonIndex, curProgress)) {
    Fun::Log("CurProgress - >" + MixRules::NumberText(curProgress));
    targetColor = Display(mEndColor);
    return;
  }
  if (const auto next =
          MixRules::BrushAfterPress(palette, mDrawColorList, !mList.empty(), curBrushColor, buttonIndex)) {
    curBrushColor = *next;
    targetColor = Display(*next);
  }
}

void ToningScript::Update() {
  // Under the settings or the quit dialog the board takes no touch, and one held as it opened ends
  // there: its release is no drop (the pressed colour stays pending).
  if (takesTouches_ && !takesTouches_()) {
    isDragging = false;
    pressDrag.End();
    return;
  }
  if (eng::Input::PointerDown()) {
    isDragging = true;
    // The colours take drags once the board is set up, as they take taps.
    if (initialized_) pressDrag.Begin(eng::Input::PointerPosition(), mButton);
    return;
  }
  const eng::Vec2 finger = eng::Input::PointerPosition();
  if (eng::Input::PointerHeld() && isDragging) {
    if (const int dragged = pressDrag.Moved(finger); dragged >= 0) TakeByDragging(dragged);
    if (GameObject* pointer = mPointer.Get()) {
      const eng::Vec2 off = finger - CanvasCenter(mPointer);
      pointer->SetLocalPosition(pointer->LocalPosition() + eng::Vec3{off.x, off.y, 0});
    }
    const float now = eng::Time::TimeSinceStart();
    if (now - lastTime > 0.03f && phase_ != PressPhase::kButtonHeld) {
      ClickTime += 1;
      UpdatePaint();
      lastTime = now;
    }
  }
  if (eng::Input::PointerUp() && isDragging) {
    isDragging = false;
    HandleRelease(finger);
    pressDrag.End();
  }
}

void ToningScript::HandleRelease(eng::Vec2 screen) {
  if (phase_ == PressPhase::kButtonHeld) {
    phase_ = PressPhase::kPending;
    return;
  }
  // The whole board takes drops, its top part above the screen's lower third too.
  std::optional<eng::Rect> board;
  if (auto* display = Part<eng::RectTransform>(mTargetRoot)) board = display->CanvasRect();
  const MixRules::Release release =
      MixRules::JudgeRelease(phase_ == PressPhase::kPending, screen, eng::Camera::kCanvasWidth,
                             eng::Camera::kCanvasHeight, mList, ClickTime, board);
  if (release == MixRules::Release::kNoDrop) return;
  if (tutorial.mTutorialState == 2) tutorial.mTutorialState = 0;
  if (release == MixRules::Release::kTooEarly) return;
  MixRules::KeepDrop(mList, Level_1_index);
  CalculateProgress();
  phase_ = PressPhase::kNone;
}

void ToningScript::UpdatePaint(eng::Vec2) {
  GameObject* square = painter.targetRoot.Get();
  if (!square) return;
  const eng::Vec3 world = WorldAt(eng::Input::PointerPosition());
  const eng::Vec2 local = square->InverseTransformPoint({world.x, world.y});
  brushColor = MixRules::EaseBrush(brushColor, targetColor, ClickTime, !mList.empty());
  painter.Stamp({local.x, local.y, 0}, brushColor);
}

void ToningScript::CalculateProgress() {
  const MixRules::Progress result = MixRules::Of(mOriginColorNum, mList);
  // A "Perfect+" watched for this mix keeps it at 100 through later drops, until the board is reset.
  curProgress = perfectEarned_ ? 100.f : result.progress;
  const auto& k = result.counted;
  Fun::Log("目前已点击次数 - >>" + std::to_string(k[0]) + "|" + std::to_string(k[1]) + "|" + std::to_string(k[2]));
  UpdateTextHint(k[0], k[1], k[2]);
  ResetProgress();
}

float ToningScript::CalculateCurProgress() const { return MixRules::LookAhead(mOriginColorNum, mList, Level_1_index); }

void ToningScript::UpdateTextHint(int oneButton, int twoButton, int threeButton) {
  const std::array<int, 3> remaining = MixRules::Remaining(mOriginColorNum, {oneButton, twoButton, threeButton});
  for (int i = 0; i < 3; ++i) {
    if (remaining[i] <= 0) Show(mButtonHintImage[i], false);
    else Write(mButtonHintText[i], std::to_string(remaining[i]));
  }
}

void ToningScript::ResetProgress() {
  Write(mProgressText, MixRules::NumberText(curProgress) + "%");
  if (auto* fill = Part<eng::UiImage>(mCurProgress)) fill->SetFillAmount(curProgress / 100.f);
  Show(mAdvertButton, showReward != 0 && curProgress != 100);
  ShowLiveMatch();
}

void ToningScript::ShowLiveMatch() {
  if (!liveMatch.Show(curProgress)) return;
  Fun::Log("The mix matches: 100%");
  mixMatched_.Invoke();
}

void ToningScript::ClickConfirmButton() {
  // A mix takes at least two drops.
  if (mList.size() < 2) return;
  Show(mPointer, false);
  // The brush may still be partway through its easing. Jumping to the target makes the colour that
  // is later committed equal to the one on the swatch.
  brushColor = targetColor;
  painter.penMat.SetColor("_Color", targetColor);
  Tint(mUltimateImage, targetColor);
  colorAid.ShowMix(mList, targetColor);
  if (eng::Camera* camera = mCamera.Get()) camera->SetEnabled(false);
  Show(bubble.mBubbleButton, false);
  Show(mColorMenuPanel, false);
  Show(mUltimateImage, true);
  GameObject* swatch = mUltimateImage.Get();
  if (!swatch) {
    SwitchPanel(2);
    return;
  }
  // The swatch rises to the level of the target preview, a little below its centre.
  const bool eyes = drawType != 2;
  const float previewY = CanvasCenter(eyes ? mEyeShadow : mMouth).y + (eyes ? -5.f : -3.f);
  // Only the height changes: the gap between the two canvas centres is added to the swatch's local
  // position. The result panel waits until the move has ended.
  const eng::Vec3 end = swatch->LocalPosition() + eng::Vec3{0, previewY - CanvasCenter(mUltimateImage).y, 0};
  eng::TweenService::Main()
      .LocalMove(swatch, end, 0.8f)
      .SetEase(eng::Ease::Linear)
      .OnComplete([self = Handle<ToningScript>(this)] {
        if (self) self->SwitchPanel(2);
      });
}

// 1 returns to the colour menu, and any other value opens the result panel. Returning also sets
// the swatch back to its home, or the next confirmation would start from the raised place.
void ToningScript::SwitchPanel(int type) {
  if (type == 1) {
    Show(mColorMenuPanel, true);
    SwitchConfimMenuPanel(false);
    if (mUltimateImage) mUltimateImage->SetLocalPosition(ultimateHome_);
  } else {
    Show(mColorMenuPanel, false);
    SwitchConfimMenuPanel(true);
  }
}

void ToningScript::SwitchConfimMenuPanel(bool isActive) {
  Write(AdvertButtonText, "Perfect+ " + MixRules::NumberText(100 - curProgress) + "%");
  Show(mConfirmMenuPanel, isActive);
  Show(mProgressPanel, isActive);
  Show(mUltimateImage, isActive);
}

void ToningScript::SwtichColorMenuPanel(bool isActive) { Show(mColorMenuPanel, isActive); }

// Drops and colours are kept, so the player goes on with the same mix.
void ToningScript::ClickProceedButton() {
  Show(mPointer, true);
  if (isOpen) Show(bubble.mBubbleButton, true);
  DaDianEventMgr::LogCustomEvent("menu_button2", "button_ID2", 0, "score", curProgress);
  SwitchPanel(1);
}

void ToningScript::ClickCommitButton() {
  Show(bubble.mBubbleButton, false);
  isOpen = false;
  DaDianEventMgr::LogCustomEvent("menu_button2", "button_ID2", 1, "score", curProgress);
  SwitchPanel(1);
  Show(mPointer, false);
  // The callback may close the screen; the board then goes at the end of the frame, after its reset.
  if (mCommitCall) {
    // The call runs on a local copy, which stays valid even if the callback replaces or destroys
    // the member.
    const CommitCall call = mCommitCall;
    call(brushColor, Display(mEndColor2), curProgress);
  }
  // Comes after the call because the reset turns brushColor white and curProgress to 0, the very
  // values handed over.
  ClickResetButton();
}

void ToningScript::ClickResetButton() {
  DaDianEventMgr::LogCustomEvent("menu_button", "button_ID", 2);
  painter.Release();
  mList.clear();
  phase_ = PressPhase::kNone;
  ClickTime = 0;
  brushColor = eng::Color::White();
  targetColor = eng::Color::White();
  Tint(mPointImage, eng::Color::White());
  curProgress = 0;
  perfectEarned_ = false;
  // The bar under the colours shows the fresh board; the confirm menu's keeps its last value.
  ShowLiveMatch();
  // A board on its way out keeps no target it would never show.
  if (!gameObject()->IsDestroying()) painter.InitPaint();
  UpdateTextHint(0, 0, 0);
  // The hint, once earned, comes back with the fresh board: a badge for each colour the recipe uses.
  if (!isOpen && showReward != 0) ShowHintBadges();
}

void ToningScript::ShowHintBadges() {
  const std::array<bool, 3> shown = MixRules::HintBadges(mOriginColorNum, mList);
  for (int i = 0; i < 3; ++i)
    if (shown[i]) Show(mButtonHintImage[i], true);
}

void ToningScript::ClickBubbleButton() {
  if (!RewardVideoOffer::IsAvailable()) return;
  // A refused request leaves before the event is logged, so the log holds just the ads that were
  // asked for.
  if (!bubbleOffer_.Request([this] { OnRewardBubbleCallback(); }, [this] { OnRewardBubbleFailedCallback(); })) return;
  DaDianEventMgr::LogCustomEvent("ad_triger2", "level_ID", levelIndex, "reward_ID", 0, "step2", -1);
}

void ToningScript::OnRewardBubbleCallback() {
  // Badges for the colours still short of their count; the numbers are those of the drops so far.
  ShowHintBadges();
  DaDianEventMgr::LogCustomEvent("ad_show2", "level_ID", levelIndex, "reward_ID", 0, "step2", -1);
  Show(bubble.mBubbleButton, false);
  isOpen = false;
}

// The offer has already let go of the ad's events: the bubble simply stays on offer.
void ToningScript::OnRewardBubbleFailedCallback() {}

void ToningScript::ClickAdvertButton() {
  if (!RewardVideoOffer::IsAvailable()) return;
  if (!perfectOffer_.Request([this] { OnRewardCallback(); }, [this] { OnRewardFailedCallback(); })) return;
  DaDianEventMgr::LogCustomEvent("ad_triger2", "level_ID", levelIndex, "reward_ID", 1, "step2", -1);
}

void ToningScript::OnRewardCallback() {
  curProgress = 100;
  perfectEarned_ = true;
  DaDianEventMgr::LogCustomEvent("ad_show2", "level_ID", levelIndex, "reward_ID", 1, "step2", -1);
  ResetProgress();
}

// Nothing has to be undone, because the score changes in the success callback alone.
void ToningScript::OnRewardFailedCallback() {}

void ToningScript::OnDestroy() {
  tutorial.Stop();
  liveMatch.Stop();
  bubble.Stop();
  painter.Release();
}

}  // namespace parlor
