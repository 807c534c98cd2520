#pragma once
#include "platform/base/math.h"
#include "platform/render/renderer.h"

namespace eng {

class GameObject;

// What a world drawable needs to put itself on the canvas: the renderer and the active camera's mapping
// from world units to canvas pixels (y growing downwards).
struct WorldView {
  Renderer* renderer = nullptr;
  Vec2 camera_position;
  float pixels_per_unit = 128.f;
  int canvas_width = 1440, canvas_height = 2560;

  Vec2 ToCanvas(Vec2 world) const {
    return {canvas_width * 0.5f + (world.x - camera_position.x) * pixels_per_unit,
            canvas_height * 0.5f - (world.y - camera_position.y) * pixels_per_unit};
  }
};

}  // namespace eng
