#pragma once
#include <functional>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/input/input.h"

namespace eng {

class World;
class Renderer;
class Selectable;
class UiGraphic;

// The screen controls of a world: draws its canvases, answers the screen-interface ray cast (every control
// under a point, topmost first) and turns pointer presses and releases into clicks, in the frame's
// UI-event phase (before Update).
class UiSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;

  std::vector<RaycastHit> RaycastAll(Vec2 screen) const;
  // Presses, releases and clicks, then typed text for the focused field.
  void HandlePointer();
  void Draw(Renderer& renderer) const;
  // Drawn over every control, last (the keyboard focus ring).
  void SetOverlay(std::function<void(Renderer&)> overlay) { overlay_ = std::move(overlay); }

  struct Element {
    UiGraphic* graphic;
    float alpha;
    bool blocks;
    // The canvas rectangle it is kept inside by the masks above it (only when `masked`).
    bool masked = false;
    Rect mask;
  };
  // Every visible control in drawing order (canvases by sorting order, then depth first).
  std::vector<Element> Elements() const;

 private:
  void Release();

  World& world_;
  int hook_ = 0;
  Handle<Selectable> pressed_;
  std::function<void(Renderer&)> overlay_;
};

}  // namespace eng
