/*
 * Decides whether a control takes touches and which tint its graphic gets, from its own switch,
 * its press state and the groups above it.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* o = gameObject(); o; o = o->Parent())
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && !g->Interactable()) return false;
  return true;
}

void Selectable::SetTargetGraphic(UiGraphic* g) { targetGraphic_ = Handle<UiGraphic>(g); }

UiGraphic* Selectable::TargetGraphic() const {
  if (UiGraphic* g = targetGraphic_.Get()) return g;
  return gameObject()->GetComponent<UiGraphic>();
}

Color Selectable::StateTint() const {
  // Tested before the press, so a control switched off while held shows the half-transparent tint.
  if (!IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (pressed_) return {0.78f, 0.78f, 0.78f, 1};
  return Color::White();
}

}  // namespace eng
