#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

class World;
class UiSystem;
class Renderer;

// Headless pictures of what a player would see: draws the world and its screen controls into a frame on
// the CPU, as the window does, and writes PNG files. Also finds where an object path points on screen for scripts.
class FrameCapture {
 public:
  FrameCapture(World& world, const UiSystem* ui);
  ~FrameCapture();

  // Draws the current frame and writes it; false with `error` naming the file and the reason.
  bool Save(const std::string& path, std::string& error);
  Renderer& GetRenderer() { return *renderer_; }

  // The centre on screen (canvas pixels, origin bottom left) of the object at `path`: its control's
  // rectangle, or its sprite's. Nothing when it is missing, inactive or has no size.
  static std::optional<Vec2> ScreenCenter(World& world, const std::string& path);
  // The rectangle on screen (canvas pixels, origin bottom left) of the object at `path`: its control's, or
  // its sprite's. Nothing when it is missing, inactive or has no size.
  static std::optional<Rect> ScreenRect(World& world, const std::string& path);

 private:
  World& world_;
  const UiSystem* ui_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
