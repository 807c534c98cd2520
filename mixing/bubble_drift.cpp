/*
 * Chains tweens from way-point to way-point: a finished leg advances posIndex and asks isOpen
 * whether to start another. The callback holds a bare this, so Stop must run before the object
 * goes.
 */
#include "mixing/bubble_drift.h"

#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"

namespace parlor {

void BubbleDrift::StartBubbleAnim() {
  eng::GameObject* bubble = mBubbleButton.Get();
  if (!bubble || mBubblePos.empty()) return;
  // With 3 way-points, posIndex 3 wraps to 0.
  if (posIndex >= static_cast<int>(mBubblePos.size())) posIndex = 0;
  eng::GameObject* wayPoint = mBubblePos[posIndex].Get();
  const eng::Vec3 end = wayPoint ? wayPoint->LocalPosition() : bubble->LocalPosition();
  eng::TweenService::Main().LocalMove(bubble, end, 3.f).SetEase(eng::Ease::Linear).OnComplete([this] {
    ++posIndex;
    if (isOpen && isOpen()) {
      StartBubbleAnim();
    } else if (mBubbleButton) {
      mBubbleButton->SetActive(false);
    }
  });
}

void BubbleDrift::Stop() {
  if (mBubbleButton) eng::TweenService::Main().KillTweensOf(mBubbleButton);
}

}  // namespace parlor
