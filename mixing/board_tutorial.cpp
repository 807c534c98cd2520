/*
 * Runs the hint hands as tweens that restart themselves. A Start method shows its hand, notes
 * where it stands and calls Cycle; when the move ends, Cycle hides the hand, puts it home and
 * calls the After method, which decides on the next round. A change of state therefore shows at
 * the end of the running move. The tween callbacks hold a bare this, so Stop must run before the
 * object goes.
 */
#include "mixing/board_tutorial.h"

#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"

namespace parlor {
namespace {

constexpr eng::Vec3 kButtonHintMove{-20, 20, 0};
constexpr eng::Vec3 kBoardHintMove{300, 0, 0};

// The tween is killed first; left running, it would move the hand away from home again.
void PutBack(const eng::Handle<eng::GameObject>& hand, eng::Vec3 home) {
  if (!hand) return;
  eng::TweenService::Main().KillTweensOf(hand);
  hand->SetActive(false);
  hand->SetLocalPosition(home);
}

}  // namespace

void BoardTutorial::Cycle(eng::GameObject* hand, eng::Vec3 home, eng::Vec3 by, float seconds,
                          void (BoardTutorial::*then)()) {
  eng::Handle<eng::GameObject> handle(hand);
  eng::TweenService::Main()
      .LocalMove(hand, home + by, seconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([this, handle, home, then] {
        // The hand may be gone by now. The follow-up still runs, and the Start methods return on a
        // missing hand, which ends the loop.
        if (handle) {
          handle->SetActive(false);
          handle->SetLocalPosition(home);
        }
        (this->*then)();
      });
}

void BoardTutorial::StartButtonTutorialImage() {
  eng::GameObject* hand = mTutorialImage.Get();
  if (!hand) return;
  hand->SetActive(true);
  // Home is read afresh each round, which works because Cycle has just put the hand back.
  lastVec = hand->LocalPosition();
  Cycle(hand, lastVec, kButtonHintMove, 0.8f, &BoardTutorial::AfterButtonCycle);
}

void BoardTutorial::AfterButtonCycle() {
  if (mTutorialState == 1) StartButtonTutorialImage();
}

void BoardTutorial::StartDrawingBoardTutorialImage() {
  eng::GameObject* hand = mTutorialImage2.Get();
  if (!hand) return;
  hand->SetActive(true);
  mTutorialLastPosition = hand->LocalPosition();
  lastVec = mTutorialLastPosition;
  Cycle(hand, mTutorialLastPosition, kBoardHintMove, 1.f, &BoardTutorial::AfterBoardCycle);
}

void BoardTutorial::AfterBoardCycle() {
  if (mTutorialState == 2) StartDrawingBoardTutorialImage();
}

void BoardTutorial::StartPointerImageAnim() {
  eng::GameObject* hand = mTutorialImage.Get();
  if (!hand) return;
  hand->SetActive(true);
  lastVec = hand->LocalPosition();
  Cycle(hand, lastVec, kButtonHintMove, 0.8f, &BoardTutorial::AfterPointerCycle);
}

void BoardTutorial::AfterPointerCycle() {
  ++pointerNum;
  StartPointerImageAnim();
}

void BoardTutorial::Stop() {
  // A hand that is moving is put back where its move began.
  if (mTutorialImage && eng::TweenService::Main().KillTweensOf(mTutorialImage) > 0) PutBack(mTutorialImage, lastVec);
  if (mTutorialImage2 && eng::TweenService::Main().KillTweensOf(mTutorialImage2) > 0)
    PutBack(mTutorialImage2, mTutorialLastPosition);
}

}  // namespace parlor
