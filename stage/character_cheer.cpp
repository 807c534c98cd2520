#include "stage/character_cheer.h"

#include "kit/game_root.h"
#include "kit/reward_burst.h"
#include "platform/scene/game_object.h"
#include "stage/canvas_controller.h"
#include "stage/wink_mgr.h"

namespace parlor {

eng::Routine CharacterCheer::Blink() {
  WinkMgr::Ins().CloseEye();
  co_await eng::WaitSeconds{kBlinkSeconds};
  WinkMgr::Ins().OpenEye();
}

void CharacterCheer::Play() {
  CanvasController* stage = CanvasController::Ins.Get();
  eng::GameObject* character = stage ? stage->curCharacterT.Get() : nullptr;
  if (!character) return;
  if (GameRoot* root = GameRoot::Ins.Get()) root->StartRoutine(Blink());
  if (RewardBurst::MotionReduced()) return;
  CharacterCheer* cheer = character->GetComponent<CharacterCheer>();
  if (!cheer) cheer = character->AddComponent<CharacterCheer>();
  cheer->Bounce();
}

void CharacterCheer::Bounce() {
  eng::GameObject* character = gameObject();
  if (bounce_.IsActive()) {
    bounce_.Kill();
    character->SetLocalScale(rest_);
  }
  rest_ = character->LocalScale();
  auto& tweens = eng::TweenService::Main();
  bounce_ =
      tweens.NewSequence()
          .Append(tweens.Scale(character, rest_ * kBounceScale, kBounceSeconds * 0.4f).SetEase(eng::Ease::OutQuad))
          .Append(tweens.Scale(character, rest_, kBounceSeconds * 0.6f).SetEase(eng::Ease::OutBack));
}

}  // namespace parlor
