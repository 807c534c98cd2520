#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

class Renderer;
class Selectable;
class UiSystem;

// One place the keyboard focus can rest: a control, or a named area the app adds (a board to drop on,
// the brush). `pressAt` is where a tap reaches it (canvas pixels, origin bottom left).
struct FocusStop {
  Handle<Selectable> control;
  std::string name;
  Rect rect;
  Vec2 pressAt;
  bool operator==(const FocusStop& o) const { return control == o.control && name == o.name; }
};

// The keyboard and gamepad focus over the controls a tap would reach now: every interactable control
// whose own spot is topmost under the screen-interface ray cast (so a dialog's backdrop takes the screen
// below it out, and a covered control is never focused), in reading order: rows from the top, left to
// right in a row. Draws a ring in the accent colour round the focused stop, over everything.
class FocusNavigator {
 public:
  enum class Move { Next, Previous, Up, Down, Left, Right };
  // Areas of the app's own that take the focus as controls do, ahead of the controls or after them.
  struct Extra {
    std::string name;
    Rect rect;
    bool first = false;
  };

  explicit FocusNavigator(const UiSystem& ui) : ui_(ui) {}

  // The stops in reading order, the app's first ones ahead.
  std::vector<FocusStop> Stops() const;
  // The reading order of rectangles (canvas, origin bottom left) as indices, and the row of each.
  static std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects, std::vector<int>* rows = nullptr);

  void SetExtras(std::vector<Extra> extras) { extras_ = std::move(extras); }
  // Looks at the stops again: the focus stays where it was, or goes to the default stop when its own went
  // away. Call once a frame; the ring is drawn where this found it.
  void Refresh();
  void Go(Move move);
  // The focused stop as the last refresh or move found it; none when there is nothing to focus.
  const std::optional<FocusStop>& Current() const { return current_; }
  bool FocusOn(const std::string& name);
  bool FocusOn(const Selectable* control);

  // The ring shows while the player uses keys, not while she uses a pointer.
  void SetShown(bool shown) { shown_ = shown; }
  bool Shown() const { return shown_; }
  // A cross at a point instead of the ring: the brush moved by keys.
  void SetPointer(std::optional<Vec2> at) { pointer_ = at; }
  void Draw(Renderer& renderer) const;

  static constexpr float kRingWidth = 10;
  // Controls stay clear of the screen's edges by more than this; a banner sits in it.
  static constexpr float kEdgeBand = 200;
  static constexpr Color kAccent = Color::FromBytes(124, 42, 196);

 private:
  // Where the focus goes on a screen it has not been on: the largest control (the screen's main
  // action), the later of two alike; never a banner along the top or bottom edge.
  static size_t DefaultStop(const std::vector<FocusStop>& stops);

  const UiSystem& ui_;
  std::vector<Extra> extras_;
  std::optional<FocusStop> current_;
  std::optional<Vec2> pointer_;
  bool shown_ = false;
};

}  // namespace eng
