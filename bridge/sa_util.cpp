#include "bridge/sa_util.h"

#include <utility>

#include "platform/scene/game_object.h"

namespace parlor {

eng::Tween SAUtil::WindowMove(eng::GameObject* window, float startYOffset, float moveTime) {
  if (!window) return {};
  window->SetLocalPosition({0, startYOffset, 0});
  return eng::TweenService::Main().LocalMove(window, {0, 0, 0}, moveTime).SetEase(eng::Ease::OutBack);
}

eng::Tween SAUtil::HideWindowMove(eng::GameObject* window, float startYOffset, float moveTime,
                                  std::function<void()> moveComplete) {
  if (!window) return {};
  eng::Vec3 end = window->LocalPosition();
  end.y = -startYOffset;
  eng::Tween tween = eng::TweenService::Main().LocalMove(window, end, moveTime).SetEase(eng::Ease::InBack);
  if (moveComplete) tween.OnComplete(std::move(moveComplete));
  return tween;
}

}  // namespace parlor
