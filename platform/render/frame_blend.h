#pragma once
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/render/pixel_view.h"
#include "platform/render/scaled_copy_cache.h"

namespace eng {

// The frame's drawing loops: premultiplied pictures over the frame, the way SDL's blend mode does it
// (out = src·src.a + dst·(1 − src.a) for colour and alpha alike), with exact byte rounding.
// A tint multiplies the picture's colour and alpha. Nothing is drawn outside `clip`.
class FrameBlend {
 public:
  // The copy with its top-left pixel at (x, y).
  static void Copy(PixelView dst, const ScaledCopy& src, int x, int y, Rgba8 tint, IntRect clip);
  // Straight-alpha pixels (a texture drawn at its own size) with their top-left pixel at (x, y).
  static void CopyStraight(PixelView dst, ConstPixelView src, int x, int y, Rgba8 tint, IntRect clip);
  // The copy laid on `to` and turned clockwise by `degrees` about `pivot` (pixels from the corner of `to`);
  // nearest pixel, a pixel being drawn when its centre falls inside the turned rectangle. Each row looks at
  // the columns near the rectangle only and blends them as one run; `scan` false takes the plain loop over
  // the whole box, pixel by pixel (the same bytes).
  static void CopyTurned(PixelView dst, const ScaledCopy& src, Rect to, Vec2 pivot, float degrees, Rgba8 tint,
                         IntRect clip, bool scan = true);
  // The pixels CopyTurned may touch (before any clip).
  static IntRect TurnedBounds(Rect to, Vec2 pivot, float degrees);
  // A premultiplied colour over the area, tinted: what Copy draws for a copy of that one colour.
  static void Solid(PixelView dst, IntRect area, Rgba8 premultiplied, Rgba8 tint);
  // A straight-alpha colour over the area.
  static void Fill(PixelView dst, IntRect area, Rgba8 colour);

  // `n` premultiplied pixels over `d`; with a tint, `s` is first multiplied by it (premultiplied factors).
  // Each row loop has a vector version (SSE2 or NEON) and a plain one; both give the same bytes, and
  // `vectorised` false takes the plain one.
  static void BlendRow(Rgba8* d, const Rgba8* s, int n, bool vectorised = true);
  static void BlendRowTinted(Rgba8* d, const Rgba8* s, int n, Rgba8 factors, bool vectorised = true);
  // The same for straight-alpha pixels, multiplied by a straight tint.
  static void BlendRowStraight(Rgba8* d, const Rgba8* s, int n, Rgba8 tint, bool vectorised = true);
  // The premultiplied factors of a straight tint.
  static Rgba8 Factors(Rgba8 tint);
};

}  // namespace eng
