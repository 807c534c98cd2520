#pragma once
#include "platform/base/rect.h"
#include "platform/render/material.h"
#include "platform/render/pixel_view.h"

namespace eng {

// The CPU side of every shader kind. All arithmetic is on bytes with exact rounding (a·b/255 rounded to
// nearest), sampling is nearest-pixel at pixel centres, and a destination pixel is drawn when its centre
// lies inside the rectangle. Straight alpha throughout; "over" means the usual source-over:
//   out.a = s.a + d.a·(1 − s.a),  out.rgb = (s.rgb·s.a + d.rgb·d.a·(1 − s.a)) / out.a
//
// Per kind, with m = the material, M = "_MainTex" sample, K = "_MaskTex" sample, T = "_SecondTex" sample:
//   Sprite         s = M·"_Color", drawn over
//   MaskReveal     s.rgb = M.rgb·"_Color".rgb, s.a = M.a·"_Color".a·k with k = K.a ("_MaskReverse" 1: 1 − K.a), over
//   Brush          d.a += M.a·"_Alpha"·(1 − d.a); colour channels untouched (a mask is read by its alpha only)
//   Pen            s.rgb = M.rgb·"_Color".rgb, s.a = M.a·"_Color".a·"_Alpha", drawn over
//   SecondTexture  s = M·T·"_Color", drawn over
// "_MaskTex" and "_SecondTex" cover the whole main picture: they are sampled at the main sample's position
// scaled to their own size, so a mask of a quarter of the size lines up with its picture.
class BlendKernels {
 public:
  // Draws the part `from` of `main` stretched over `to` (destination pixels, top-left origin; a negative width
  // or height mirrors) into `dst`, following the material.
  static void DrawQuad(PixelView dst, Rect to, ConstPixelView main, IntRect from, const Material& material);

  // What a sprite with this material shows, without tint and without blending: writes the pixels `area` of
  // `out` (the size of `main`). Sprite copies, MaskReveal keeps colour and multiplies alpha by the mask,
  // SecondTexture multiplies by the second texture. This is the masked layer's composite: the window only
  // gets the rectangle a stamp changed.
  static void ComposeLayer(PixelView out, ConstPixelView main, const Material& material, IntRect area);

  // The share of sampled pixels (every `step`-th in row order, starting with the first) whose alpha is
  // above `threshold`: how much of a mask has been painted. 0 for a view without pixels.
  static float ShareAbove(ConstPixelView view, int step, uint8_t threshold);

  // Exact a·b/255, rounded to nearest.
  static constexpr uint8_t Mul(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
  }
  // Source-over of straight-alpha colours.
  static Rgba8 Over(Rgba8 d, Rgba8 s);
};

}  // namespace eng
