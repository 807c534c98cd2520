#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/render/pixel_view.h"
#include "platform/render/texture.h"

namespace eng {

struct ScaledCopy;

// One draw of a frame, kept until the next frame so the two can be compared: what it shows and where
// (which decides its pixels), the canvas pixels it may touch, and who drew it.
struct DrawCommand {
  // Solid: a resized picture of one colour, drawn as the copy would be without making it.
  enum class Kind : uint8_t { Copy, CopyStraight, CopyTurned, Fill, Solid };

  Kind kind = Kind::Fill;
  // Who drew it and which of their draws this is: pairs it with its counterpart in the last frame.
  const void* drawer = nullptr;
  uint32_t sequence = 0;

  // What decides its pixels.
  uint64_t texture_id = 0;
  IntRect from;  // texture pixels
  Rect to;       // canvas pixels as asked
  IntRect at;    // the covered pixels (straight and scaled copies)
  int copy_w = 0, copy_h = 0;
  IntRect window;  // the part of a resized copy kept and drawn (copy pixels)
  Rgba8 tint;      // or the fill colour
  Rgba8 solid;     // a solid draw's colour, premultiplied
  float degrees = 0;
  Vec2 pivot;
  bool flipX = false, flipY = false;
  IntRect clip;
  // The texture's version when the frame was drawn: a newer one only redraws where the texture changed.
  uint64_t texture_version = 0;

  // Canvas pixels it may touch (inside the clip).
  IntRect bounds;

  // What it is drawn from, held for this frame only.
  TexturePtr texture;
  const ScaledCopy* copy = nullptr;

  // The same look apart from the texture's version.
  bool SameLook(const DrawCommand& o) const {
    return kind == o.kind && texture_id == o.texture_id && from == o.from && to == o.to && at == o.at &&
           copy_w == o.copy_w && copy_h == o.copy_h && tint == o.tint && degrees == o.degrees && pivot.x == o.pivot.x &&
           pivot.y == o.pivot.y && flipX == o.flipX && flipY == o.flipY && clip == o.clip && bounds == o.bounds &&
           solid == o.solid;
  }
};

// A draw's drawer and sequence, which pair it with its counterpart in another frame.
struct DrawKey {
  const void* drawer;
  uint32_t sequence;
  bool operator==(const DrawKey&) const = default;
};

struct DrawKeyHash {
  size_t operator()(const DrawKey& k) const {
    return std::hash<const void*>{}(k.drawer) * 1000003u ^ std::hash<uint32_t>{}(k.sequence);
  }
};

// Where each draw of a frame is in that frame's list, by its key.
using DrawIndex = std::unordered_map<DrawKey, size_t, DrawKeyHash>;

}  // namespace eng
