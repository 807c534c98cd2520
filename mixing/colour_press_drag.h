#pragma once
#include <array>

#include "platform/base/handle.h"
#include "platform/base/math.h"

namespace eng {
class GameObject;
}

namespace parlor {

// Taking a base colour by dragging it: a touch that begins on a colour button and leaves it takes that
// colour, once, and its release drops it wherever a release after a tap would.
class ColourPressDrag {
 public:
  using Buttons = std::array<eng::Handle<eng::GameObject>, 3>;

  // A touch began at `at` (canvas pixels).
  void Begin(eng::Vec2 at, const Buttons& buttons);
  // The colour index to take now: once a touch, as the finger leaves the button it began on.
  int Moved(eng::Vec2 at);
  // Whether the touch under way has taken its colour (a release on that button is no second press).
  bool Took() const { return took_; }
  void End();

 private:
  eng::Handle<eng::GameObject> button_;
  int colour_ = -1;
  bool took_ = false;
};

}  // namespace parlor
