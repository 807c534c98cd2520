#include "platform/host/window_input.h"

#include "platform/input/input.h"
#include "platform/render/letterbox.h"

namespace eng {

void WindowInput::SetWindowSize(int units_w, int units_h, int pixels_w, int pixels_h) {
  units_w_ = units_w;
  units_h_ = units_h;
  scale_x_ = units_w > 0 ? static_cast<float>(pixels_w) / units_w : 1;
  scale_y_ = units_h > 0 ? static_cast<float>(pixels_h) / units_h : 1;
  fitted_ = Letterbox::Fit(pixels_w, pixels_h, canvas_width_, canvas_height_);
}

Vec2 WindowInput::ToCanvas(float x, float y) const {
  return Letterbox::ToCanvas({x * scale_x_, y * scale_y_}, fitted_, canvas_width_, canvas_height_);
}

IntRect WindowInput::ToWindow(Rect canvas) const {
  if (canvas_width_ <= 0 || canvas_height_ <= 0) return {};
  const float sx = static_cast<float>(fitted_.w) / canvas_width_ / scale_x_;
  const float sy = static_cast<float>(fitted_.h) / canvas_height_ / scale_y_;
  const float left = fitted_.x / scale_x_ + canvas.x * sx;
  const float top = fitted_.y / scale_y_ + (canvas_height_ - canvas.y - canvas.h) * sy;
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(canvas.w * sx), static_cast<int>(canvas.h * sy)};
}

void WindowInput::MouseButton(float x, float y, bool pressed) {
  if (finger_ >= 0) return;
  mouse_held_ = pressed;
  Input::QueuePointer(ToCanvas(x, y), pressed);
}

void WindowInput::MouseMotion(float x, float y) {
  if (finger_ < 0) Input::QueuePointer(ToCanvas(x, y), mouse_held_);
}

void WindowInput::Finger(long long id, float x, float y, bool down, bool up) {
  if (down && finger_ < 0) finger_ = id;
  if (id != finger_) return;
  Input::QueuePointer(ToCanvas(x * units_w_, y * units_h_), !up);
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
  closed_ = true;
  if (handlers_.quit) handlers_.quit();
}

}  // namespace eng
