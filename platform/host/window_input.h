#pragma once
#include <functional>

#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

// What a window tells the game, free of the windowing library: mouse and touch become the primary pointer
// (window points mapped through the letterbox to canvas pixels, origin bottom left), focus changes and
// closing go to the handlers. The first finger down drives the pointer until it lifts.
class WindowInput {
 public:
  struct Handlers {
    std::function<void()> quit;               // the window was closed
    std::function<void(bool focused)> focus;  // focus lost (false) or regained (true)
    std::function<void()> back;               // Esc or the back key: the phone's back button
  };

  WindowInput(int canvasWidth, int canvasHeight) : canvasWidth_(canvasWidth), canvasHeight_(canvasHeight) {}
  void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // The window's size in its own units and in drawn pixels (they differ on high-DPI screens).
  void SetWindowSize(int unitsW, int unitsH, int pixelsW, int pixelsH);

  void MouseButton(float x, float y, bool pressed);
  void MouseMotion(float x, float y);
  // The wheel rolled by `notches` (positive away from the player) with the mouse at (x, y).
  void MouseWheel(float x, float y, float notches);
  // A touch at (x, y) in 0..1 of the window.
  void Finger(long long id, float x, float y, bool down, bool up);
  void Focus(bool focused);
  void Close();
  void Back();

  bool Closed() const { return closed_; }
  bool Focused() const { return focused_; }
  // A point of the window (window units, top-left origin) in canvas pixels.
  Vec2 ToCanvas(float x, float y) const;
  // A rectangle of the canvas (origin bottom left) in window units (top-left origin).
  IntRect ToWindow(Rect canvas) const;

 private:
  int canvasWidth_, canvasHeight_;
  int unitsW_ = 0, unitsH_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  IntRect fitted_;
  Handlers handlers_;
  long long finger_ = -1;
  bool mouseHeld_ = false;
  bool focused_ = true;
  bool closed_ = false;
};

}  // namespace eng
