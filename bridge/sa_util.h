#pragma once
#include <functional>

#include "platform/scene/tween_service.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace parlor {

// The SDK layer's toolbox: pop-up windows that slide in and out.
class SAUtil {
 public:
  // Puts the window at local height startYOffset, then moves it to 0 (out-back).
  static eng::Tween WindowMove(eng::GameObject* window, float startYOffset, float moveTime);
  // Moves the window to local height -startYOffset (in-back), then calls moveComplete.
  static eng::Tween HideWindowMove(eng::GameObject* window, float startYOffset, float moveTime,
                                   std::function<void()> moveComplete = {});
};

}  // namespace parlor
