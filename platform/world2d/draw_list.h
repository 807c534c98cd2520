#pragma once
#include "platform/base/math.h"
#include "platform/render/renderer.h"

namespace eng {

class GameObject;

// What a world drawable needs to put itself on the canvas: the renderer and the active camera's mapping
// from world units to canvas pixels (y growing downwards).
struct WorldView {
  Renderer* renderer = nullptr;
  Vec2 cameraPosition;
  float pixelsPerUnit = 128.f;
  int canvasWidth = 1440, canvasHeight = 2560;

  Vec2 ToCanvas(Vec2 world) const {
    return {canvasWidth * 0.5f + (world.x - cameraPosition.x) * pixelsPerUnit,
            canvasHeight * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
  }
};

}  // namespace eng
