#include "platform/host/window_input.h"

#include "platform/input/input.h"
#include "platform/render/letterbox.h"

namespace eng {

void WindowInput::SetWindowSize(int unitsW, int unitsH, int pixelsW, int pixelsH) {
  unitsW_ = unitsW;
  unitsH_ = unitsH;
  scaleX_ = unitsW > 0 ? static_cast<float>(pixelsW) / unitsW : 1;
  scaleY_ = unitsH > 0 ? static_cast<float>(pixelsH) / unitsH : 1;
  fitted_ = Letterbox::Fit(pixelsW, pixelsH, canvasWidth_, canvasHeight_);
}

Vec2 WindowInput::ToCanvas(float x, float y) const {
  return Letterbox::ToCanvas({x * scaleX_, y * scaleY_}, fitted_, canvasWidth_, canvasHeight_);
}

IntRect WindowInput::ToWindow(Rect canvas) const {
  if (canvasWidth_ <= 0 || canvasHeight_ <= 0) return {};
  // Window units per canvas pixel: a 1080-wide canvas fitted into 540 drawn pixels at scale 2
  // gives 540 / 1080 / 2 = 0.25.
  const float sx = static_cast<float>(fitted_.w) / canvasWidth_ / scaleX_;
  const float sy = static_cast<float>(fitted_.h) / canvasHeight_ / scaleY_;
  const float left = fitted_.x / scaleX_ + canvas.x * sx;
  // Canvas y grows upwards, so the rectangle's upper edge lies canvasHeight_ - y - h below the
  // canvas top.
  const float top = fitted_.y / scaleY_ + (canvasHeight_ - canvas.y - canvas.h) * sy;
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(canvas.w * sx),
          static_cast<int>(canvas.h * sy)};
}

void WindowInput::MouseButton(float x, float y, bool pressed) {
  if (finger_ >= 0) return;
  mouseHeld_ = pressed;
  Input::QueuePointer(ToCanvas(x, y), pressed, PointerKind::Mouse);
}

void WindowInput::MouseMotion(float x, float y) {
  if (finger_ < 0) Input::QueuePointer(ToCanvas(x, y), mouseHeld_, PointerKind::Mouse);
}

void WindowInput::MouseWheel(float x, float y, float notches) {
  if (finger_ >= 0) return;
  Input::QueuePointer(ToCanvas(x, y), mouseHeld_, PointerKind::Mouse);
  Input::QueueWheel(notches);
}

void WindowInput::Finger(long long id, float x, float y, bool down, bool up) {
  if (down && finger_ < 0) finger_ = id;
  if (id != finger_) return;
  Input::QueuePointer(ToCanvas(x * unitsW_, y * unitsH_), !up);
  if (up) finger_ = -1;
}

void WindowInput::Focus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (handlers_.focus) handlers_.focus(focused);
}

void WindowInput::Back() {
  if (handlers_.back) handlers_.back();
}

void WindowInput::Close() {
  if (closed_) return;
  // Set before the handler runs, so a nested Close returns at once.
  closed_ = true;
  if (handlers_.quit) handlers_.quit();
}

}  // namespace eng
