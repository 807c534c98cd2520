#pragma once
#include <algorithm>

namespace eng {

// A rectangle of whole pixels: x, y is the corner with the smallest coordinates.
struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
  constexpr int Right() const { return x + w; }
  constexpr int Bottom() const { return y + h; }
  constexpr bool operator==(const IntRect&) const = default;
  constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  constexpr IntRect Intersect(const IntRect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // The smallest rectangle holding both; an empty side is ignored.
  constexpr IntRect Union(const IntRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(Right(), o.Right()) - l, std::max(Bottom(), o.Bottom()) - t};
  }
};

// A rectangle in floating-point units (pixels, world units or canvas units, as the caller says).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr bool Contains(float px, float py) const { return px >= x && py >= y && px <= x + w && py <= y + h; }
};

}  // namespace eng
