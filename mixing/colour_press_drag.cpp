#include "mixing/colour_press_drag.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace parlor {
namespace {

// The control a touch at `at` presses: the topmost element's, as the buttons themselves decide.
eng::Selectable* PressedAt(eng::Vec2 at) {
  const std::vector<eng::RaycastHit> hits = eng::UiRaycast::All(at);
  for (eng::GameObject* o = hits.empty() ? nullptr : hits.front().object.Get(); o; o = o->Parent())
    if (auto* control = o->GetComponent<eng::Selectable>(); control && control->Enabled()) return control;
  return nullptr;
}

}  // namespace

void ColourPressDrag::Begin(eng::Vec2 at, const Buttons& buttons) {
  End();
  eng::Selectable* pressed = PressedAt(at);
  if (!pressed || !pressed->IsInteractable()) return;
  for (int i = 0; i < 3; ++i)
    if (buttons[i] && pressed->gameObject() == buttons[i].Get()) {
      button_ = buttons[i];
      colour_ = i;
    }
}

int ColourPressDrag::Moved(eng::Vec2 at) {
  if (took_ || colour_ < 0) return -1;
  eng::GameObject* button = button_.Get();
  auto* rect = button ? button->GetComponent<eng::RectTransform>() : nullptr;
  if (rect && rect->CanvasRect().Contains(at.x, at.y)) return -1;
  took_ = true;
  return colour_;
}

void ColourPressDrag::End() {
  button_ = {};
  colour_ = -1;
  took_ = false;
}

}  // namespace parlor
