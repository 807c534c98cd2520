#include "screens/hurry_tap.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"

namespace parlor {
namespace {

bool Within(const eng::GameObject* node, const eng::GameObject& screen) {
  for (; node; node = node->Parent())
    if (node == &screen) return true;
  return false;
}

}  // namespace

bool HurryTap::Released(const eng::GameObject& screen) {
  if (eng::Input::PointerDown()) {
    // Nothing under the press is the screen's bare backdrop; a dialog over the screen is not.
    const std::vector<eng::RaycastHit> hits = eng::UiRaycast::All(eng::Input::PointerPosition());
    pressed_ = hits.empty() || Within(hits.front().object.Get(), screen);
  }
  if (!eng::Input::PointerUp() || !pressed_) return false;
  pressed_ = false;
  return true;
}

}  // namespace parlor
