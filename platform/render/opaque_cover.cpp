#include "platform/render/opaque_cover.h"

#include <algorithm>

#include "platform/render/dirty_region.h"
#include "platform/render/scaled_copy_cache.h"

namespace eng {
namespace {

// Narrower covers are not worth the extra pieces they cut.
constexpr int kLeastColumns = 16;

struct Run {
  int begin, end;
};

}  // namespace

bool OpaqueCover::CanCover(const DrawCommand& d) {
  // A tint of full alpha keeps a full-alpha pixel at full alpha, and blending it then ignores what is under it.
  switch (d.kind) {
    case DrawCommand::Kind::Copy:
      return d.copy && d.tint.a == 255;
    case DrawCommand::Kind::Fill:
      return d.tint.a == 255;
    case DrawCommand::Kind::Solid:
      return d.solid.a == 255 && d.tint.a == 255;
    default:
      return false;
  }
}

std::pair<int, int> OpaqueCover::OpaqueColumns(const DrawCommand& d, int top, int bottom) {
  if (top < d.bounds.y || bottom > d.bounds.Bottom() || top >= bottom) return {0, 0};
  int lo = d.bounds.x, hi = d.bounds.Right();
  if (d.kind == DrawCommand::Kind::Copy) {
    // The copy holds exactly the draw's bounds.
    const int x0 = d.at.x + d.window.x, y0 = d.at.y + d.window.y;
    for (int y = top; y < bottom && lo < hi; ++y) {
      const ScaledCopy::Span& span = d.copy->rows[y - y0];
      lo = std::max(lo, x0 + span.solidBegin);
      hi = std::min(hi, x0 + span.solidEnd);
    }
  }
  return lo < hi ? std::pair{lo, hi} : std::pair{0, 0};
}

void OpaqueCover::Split(const std::vector<DrawCommand>& draws, IntRect area, std::vector<Piece>& out) {
  thread_local std::vector<Run> open, next;
  // Where the last strip's pieces begin in `out`: a strip cut the same way only makes them taller.
  size_t lastStrip = out.size();
  for (int top = area.y, bottom; top < area.Bottom(); top = bottom) {
    const size_t thisStrip = out.size();
    bottom = std::min(area.Bottom(), (top / DirtyRegion::kTile + 1) * DirtyRegion::kTile);
    open.assign(1, {area.x, area.Right()});
    // From the top draw down, each cover takes the columns still open under it.
    for (int k = static_cast<int>(draws.size()) - 1; k >= 0 && !open.empty(); --k) {
      const DrawCommand& d = draws[k];
      if (d.bounds.y > top || d.bounds.Bottom() < bottom || d.bounds.x >= area.Right() || d.bounds.Right() <= area.x)
        continue;
      if (!CanCover(d)) continue;
      const auto [lo, hi] = OpaqueColumns(d, top, bottom);
      if (hi - lo < kLeastColumns) continue;
      next.clear();
      for (const Run& r : open) {
        const int a = std::max(r.begin, lo), b = std::min(r.end, hi);
        if (b - a < kLeastColumns) {
          next.push_back(r);
          continue;
        }
        out.push_back({{a, top, b - a, bottom - top}, k});
        if (r.begin < a) next.push_back({r.begin, a});
        if (b < r.end) next.push_back({b, r.end});
      }
      std::swap(open, next);
    }
    for (const Run& r : open) out.push_back({{r.begin, top, r.end - r.begin, bottom - top}, -1});
    const size_t count = out.size() - thisStrip;
    const bool same = thisStrip > lastStrip && thisStrip - lastStrip == count &&
                      std::equal(out.begin() + lastStrip, out.begin() + thisStrip, out.begin() + thisStrip,
                                 [](const Piece& a, const Piece& b) {
                                   return a.first == b.first && a.rect.x == b.rect.x && a.rect.w == b.rect.w;
                                 });
    if (same) {
      for (size_t i = 0; i < count; ++i) out[lastStrip + i].rect.h += bottom - top;
      out.resize(thisStrip);
    } else {
      lastStrip = thisStrip;
    }
  }
}

}  // namespace eng
