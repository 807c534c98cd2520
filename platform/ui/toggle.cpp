#include "platform/ui/toggle.h"

#include "platform/scene/game_object.h"

namespace eng {

void Toggle::SetIsOn(bool on, bool notify) {
  bool changed = on != is_on_;
  is_on_ = on;
  ShowGraphic();
  if (changed && notify) on_value_changed_.Invoke(on);
}

void Toggle::SetGraphic(GameObject* graphic) {
  graphic_ = Handle<GameObject>(graphic);
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic_.Get()) g->SetActive(is_on_);
}

}  // namespace eng
