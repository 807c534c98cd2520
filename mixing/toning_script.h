#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/reward_video_offer.h"
#include "data/draw_color_bean.h"
#include "mixing/board_color_aid.h"
#include "mixing/board_painter.h"
#include "mixing/board_tutorial.h"
#include "mixing/bubble_drift.h"
#include "mixing/colour_press_drag.h"
#include "mixing/live_match.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/base/ui_event.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "play/mix_rules.h"

namespace eng {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace parlor {

// What the board is handed from the stage: the mixing square it paints through, the camera that the
// confirm switches off, the hand that sweeps over the board on the first level, and whether touches
// may act now (the settings screen and the quit dialog hold them off; without an answer they may).
struct BoardStageParts {
  eng::Handle<eng::GameObject> square;
  eng::Handle<eng::Camera> camera;
  eng::Handle<eng::GameObject> tutorialHand;
  std::function<bool()> takesTouches;
};

// The colour mixing board: the player presses base colours and drops them on the palette until the
// mix matches the level's shade; the board keeps the three latest drops and counts them against the
// recipe. Colours in "table units" are 0..255; display colours are 0..1.
class ToningScript : public eng::Component {
 public:
  using CommitCall = std::function<void(eng::Color color1, eng::Color color2, float progress)>;

  // Where the latest colour press stands: none pending; pressed, the release that ends the button's
  // click still to come (never a drop); pending until a release in the drop area counts it.
  enum class PressPhase { kNone, kButtonHeld, kPending };

  // Set by the screen before Init: the level being mixed (events and the first-level tutorial) and the
  // main configuration's rewarded-ad switch.
  int levelIndex = 0;
  int showReward = 1;

  void Init(int type, eng::Color color1, eng::Color color2, const std::vector<int>& OriginColorNum, CommitCall call,
            const BoardStageParts& stage);

  void ClickButton1() { ClickColorButton(0); }
  void ClickButton2() { ClickColorButton(1); }
  void ClickButton3() { ClickColorButton(2); }
  void ClickResetButton();
  void ClickConfirmButton();
  void ClickAdvertButton();
  void ClickProceedButton();
  void ClickCommitButton();
  void ClickBubbleButton();

  void resetColor(int buttonIndex, bool isActive);
  void CalculateProgress();
  float CalculateCurProgress() const;
  void UpdateTextHint(int oneButton, int twoButton, int threeButton);
  void ResetProgress();
  void SwitchPanel(int type);
  void SwitchConfimMenuPanel(bool isActive);
  void SwtichColorMenuPanel(bool isActive);
  void ColorHarmonyComplete() { CalculateProgress(); }
  // One paint tick at the pointer's place.
  void UpdatePaint(eng::Vec2 offset = {});

  void OnRewardBubbleCallback();
  void OnRewardBubbleFailedCallback();
  void OnRewardCallback();
  void OnRewardFailedCallback();

  // Whether Init has run (the board then takes drops).
  bool IsSetUp() const { return initialized_; }
  // The match percentage 0..100.
  float Progress() const { return curProgress; }
  PressPhase Phase() const { return phase_; }
  // Raised each time the match comes up to 100 (a drop or a "Perfect+"), as the bar starts to glow.
  eng::UiEvent<>& OnMixMatched() { return mixMatched_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Prefab data names the board's scene elements; the board's tests and benchmark look inside.
  friend class BoardPrefabTypes;
  friend class BoardTestAccess;

  void ClickColorButton(int index);
  void PressColour(int index);
  // The colour a touch that began on its button has dragged away: pending at once, as no release on
  // the button is to come.
  void TakeByDragging(int index);
  // The percentage under the colours, which follows every drop and the reset.
  void ShowLiveMatch();
  void InitTarget();
  void TakeTheStageHand(eng::GameObject* hand);
  void InitConfig();
  void InitButton();
  // Lays the square's painted area under the display, so a stroke lands under the finger.
  void LayTheSquareUnderTheDisplay();
  void HandleRelease(eng::Vec2 screen);
  // Shows the badges of the colours still short of their count (their numbers are kept up by each drop).
  void ShowHintBadges();

  // The game.
  int drawType = 0;
  std::vector<int> mOriginColorNum;
  std::vector<DrawColorBean> mDrawColorList;
  // The pure base colours and the two-colour mixes, from the colour table.
  MixRules::Palette palette;
  eng::Color curBrushColor = eng::Color::Clear();
  eng::Color targetColor = eng::Color::White();
  eng::Color brushColor = eng::Color::White();
  eng::Color mEndColor, mEndColor2;
  std::vector<int> mList;
  int Level_1_index = -1;
  float curProgress = 0;
  // A "Perfect+" was watched for the mix on the board.
  bool perfectEarned_ = false;
  PressPhase phase_ = PressPhase::kNone;
  // A touch that began while the board was active is held.
  bool isDragging = false;
  float ClickTime = 0;
  float lastTime = 0;
  bool isOpen = true;
  CommitCall mCommitCall;
  std::function<bool()> takesTouches_;

  // Screen elements, found ready in the screen.
  std::array<eng::Handle<eng::GameObject>, 3> mButton, mButtonImage, mButtonHintImage, mButtonHintText;
  std::array<std::array<eng::Handle<eng::GameObject>, 2>, 3> mColorButtonImage;
  eng::Handle<eng::GameObject> mResetButton, mConfirmButton, mColorMenuPanel, mConfirmMenuPanel, mProceedButton,
      mCommitButton, mAdvertButton, AdvertButtonText, mProgressPanel, mCurProgress, mProgressText, mPointer,
      mPointImage, mUltimateImage, mTargetImg, mEyeShadow, mEyeShadow_2, mMouth, mMouth_2, mTargetRoot;
  std::vector<eng::SpritePtr> mSpriteList, mEyeColorButtonSprite, mMouthColorButtonSprite;
  BubbleDrift bubble;
  BoardTutorial tutorial;
  BoardPainter painter;
  BoardColorAid colorAid;
  LiveMatch liveMatch;
  ColourPressDrag pressDrag;
  eng::UiEvent<> mixMatched_;
  eng::Handle<eng::Camera> mCamera;

  bool initialized_ = false;
  eng::Vec3 ultimateHome_;
  // Each reward's video, held until its first outcome; gone with the board, so no late ad reaches it.
  RewardVideoOffer bubbleOffer_, perfectOffer_;
};

}  // namespace parlor
