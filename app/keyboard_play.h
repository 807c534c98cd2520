#pragma once
#include <optional>
#include <string>

#include "platform/base/math.h"
#include "platform/ui/focus_navigator.h"

namespace eng {
class World;
class UiSystem;
}  // namespace eng

namespace parlor {

// Plays the game without a pointer. Tab, Shift+Tab and the arrows (the D-pad and the stick of a gamepad)
// move the focus ring over the controls a tap would reach; Enter, Space (A) press the focused one with
// the very tap a finger makes. On the mixing board 1-3 take a base colour and the focus goes to the
// palette, where Enter drops it with a stroke as a finger draws it. While a painting tool is out the
// brush is a stop of its own: the arrows or the stick move it, Space (A) held presses it down and paints.
class KeyboardPlay {
 public:
  KeyboardPlay(eng::World& world, eng::UiSystem& ui);
  ~KeyboardPlay();
  KeyboardPlay(const KeyboardPlay&) = delete;

  // The path of the focused control (or the name of the app's own stop); empty without a ring.
  std::string FocusedPath() const;

  // The focus stops of the app's own: the board's palette, and the brush.
  static constexpr const char* kBrush = "brush";
  // How fast the brush moves with an arrow held, or the stick all the way over, in canvas pixels a second.
  static constexpr float kBrushSpeed = 720;

 private:
  void Step();
  void TakeKeys();
  void SetExtras(bool board, bool painting);
  void MoveBrush(float dt);
  void StickMoves(float dt);
  void Press(const eng::FocusStop& stop);
  void Tap(eng::Vec2 at);
  void StartDrop();
  void StepDrop();

  eng::World& world_;
  eng::UiSystem& ui_;
  eng::FocusNavigator focus_;
  int hook_ = 0;
  // Frames since the last pointer sample we made: a press that is not ours is the player's own pointer.
  int framesSinceOurs_ = 1000;
  eng::Vec2 brush_{720, 1280};
  bool brushDown_ = false;
  bool wasPainting_ = false;
  // The stroke that drops a colour on the palette, under way.
  std::optional<double> dropStart_;
  eng::Vec2 dropFrom_, dropTo_;
  // The stick leaning past half its travel counts as a direction key, repeated while it stays there.
  std::optional<eng::FocusNavigator::Move> stickMove_;
  double stickNext_ = 0;
};

}  // namespace parlor
