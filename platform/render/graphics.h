#pragma once
#include <string>

#include "platform/base/rect.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace eng {

enum class GraphicsBackend { OpenGLES3, Metal, Other };

// Drawing into render targets, the immediate way: make a target active, load a pixel projection, clear,
// draw textured rectangles with a material, read pixels back. Main thread only.
// Render targets are CPU pictures, so their read-back rectangles count from the top-left corner like their
// rows; that is what the back end identity "Other" stands for.
class Graphics {
 public:
  // The target that clears, draws and reads go to; null: none (those calls then do nothing).
  static void SetActive(TexturePtr target);
  static const TexturePtr& Active();

  // Maps the projection rectangle onto the active target: (left, top) to its top-left corner and (right,
  // bottom) to its bottom-right. (0, W, H, 0) has y growing downwards; (0, W, 0, H) upwards.
  static void LoadPixelMatrix(float left, float right, float bottom, float top);
  // The active target's own pixels, y growing downwards (also what applies before any matrix is loaded).
  static void LoadIdentityPixels();
  static void PushMatrix();
  static void PopMatrix();

  static void Clear(Color color);
  // Draws the whole `texture` upright into `rect` (projection units); `material` says how ("_MainTex" is the
  // texture for this draw).
  static void DrawTexture(Rect rect, const Texture& texture, const Material& material);
  static void DrawTexture(Rect rect, const Texture& texture, IntRect from, const Material& material);
  // Copies `from` (active target pixels, top-left origin) into `into` at (x, y). False with no active target.
  static bool ReadPixels(IntRect from, Image& into, int x, int y);

  static GraphicsBackend Backend();
};

}  // namespace eng
