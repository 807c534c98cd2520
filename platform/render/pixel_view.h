#pragma once
#include <cstdint>

#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

// One pixel: red, green, blue, alpha bytes in that order in memory, straight (not premultiplied) alpha.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static constexpr uint8_t ToByte(float v) {
    float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(c * 255.f + 0.5f);
  }
  static constexpr Rgba8 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// A window onto RGBA8 rows owned by someone else (an image, a locked texture); rows run top to bottom.
struct PixelView {
  uint8_t* data = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // bytes from one row to the next
  Rgba8* Row(int y) const { return reinterpret_cast<Rgba8*>(data + static_cast<long>(y) * pitch); }
  IntRect Bounds() const { return {0, 0, width, height}; }
};

struct ConstPixelView {
  const uint8_t* data = nullptr;
  int width = 0, height = 0;
  int pitch = 0;
  ConstPixelView() = default;
  ConstPixelView(const uint8_t* d, int w, int h, int p) : data(d), width(w), height(h), pitch(p) {}
  ConstPixelView(const PixelView& v) : data(v.data), width(v.width), height(v.height), pitch(v.pitch) {}
  const Rgba8* Row(int y) const { return reinterpret_cast<const Rgba8*>(data + static_cast<long>(y) * pitch); }
  IntRect Bounds() const { return {0, 0, width, height}; }
  // The part inside `area` (clipped), without copying.
  ConstPixelView Sub(IntRect area) const {
    IntRect a = area.Intersect(Bounds());
    if (a.Empty()) return {};
    return {data + static_cast<long>(a.y) * pitch + a.x * 4, a.w, a.h, pitch};
  }
};

}  // namespace eng
