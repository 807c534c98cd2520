/*
 * Resamples the canvas to the letterbox's size and remakes chosen parts of the result. Resize
 * builds one tap table per axis (two source indices and a weight for an output pixel), which the
 * other methods read, so it has to run first. Area turns changed canvas pixels into the output
 * pixels they influence; UpdateInto cuts such areas into bands for the pool, and UpdateRows
 * filters one band with scratch rows of its own.
 */
#include "platform/render/window_picture.h"

#include <algorithm>

#include "platform/base/worker_pool.h"

namespace eng {

bool WindowPicture::Resize(int canvasWidth, int canvasHeight, int width, int height, bool ownPixels) {
  const bool keep = ownPixels && width > 0 && height > 0;
  // The last test compares whether pixels are held, so switching `ownPixels` at an unchanged size
  // still rebuilds and reports true.
  if (width == width_ && height == height_ && canvasWidth == canvasWidth_ && canvasHeight == canvasHeight_ &&
      keep == !pixels_.Empty())
    return false;
  canvasWidth_ = canvasWidth;
  canvasHeight_ = canvasHeight;
  width_ = width;
  height_ = height;
  pixels_ = keep ? Image(width, height) : Image();
  columns_.resize(width);
  rows_.resize(height);
  for (int i = 0; i < width; ++i) columns_[i] = BilinearRows::TapFor(i, width, 0, canvasWidth, false);
  for (int j = 0; j < height; ++j) rows_[j] = BilinearRows::TapFor(j, height, 0, canvasHeight, false);
  return true;
}

IntRect WindowPicture::Area(IntRect changed) const {
  changed = changed.Intersect({0, 0, canvasWidth_, canvasHeight_});
  if (changed.Empty()) return {};
  // Taps move forwards with the output, so the first and last reaching the change bound the area.
  auto span = [](const std::vector<BilinearRows::Tap>& taps, int c0, int c1) {
    // The change is half open: for columns 4 to 6, taps {3, 4} reach it but {6, 7} do not.
    auto reaches = [&](const BilinearRows::Tap& t) { return t.second >= c0 && t.first < c1; };
    auto first = std::find_if(taps.begin(), taps.end(), reaches);
    auto last = std::find_if(taps.rbegin(), taps.rend(), reaches);
    if (first == taps.end()) return std::pair{0, 0};
    // `last` is a reverse iterator, so this distance is one past its index: index 5 of 8 gives 6.
    return std::pair{static_cast<int>(first - taps.begin()), static_cast<int>(taps.rend() - last)};
  };
  auto [x0, x1] = span(columns_, changed.x, changed.Right());
  auto [y0, y1] = span(rows_, changed.y, changed.Bottom());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void WindowPicture::Update(ConstPixelView canvas, const std::vector<IntRect>& areas, WorkerPool& pool) {
  UpdateInto(canvas, areas, pool, pixels_.View(), {});
}

void WindowPicture::UpdateInto(ConstPixelView canvas, const std::vector<IntRect>& areas, WorkerPool& pool,
                               PixelView target, const std::function<void(IntRect band)>& made) {
  constexpr int kBandRows = 32;
  std::vector<IntRect> bands;
  for (const IntRect& a : areas) {
    const IntRect area = a.Intersect({0, 0, std::min(width_, target.width), std::min(height_, target.height)});
    // An area 70 rows high becomes bands of 32, 32 and 6 rows.
    for (int y = area.y; y < area.Bottom(); y += kBandRows)
      bands.push_back({area.x, y, area.w, std::min(kBandRows, area.Bottom() - y)});
  }
  pool.Run(static_cast<int>(bands.size()), [&](int b) {
    UpdateRows(canvas, bands[b], target);
    if (made) made(bands[b]);
  });
}

void WindowPicture::UpdateRows(ConstPixelView canvas, IntRect area, PixelView out) {
  if (area.Empty()) return;
  const int src_x0 = columns_[area.x].first, src_x1 = columns_[area.Right() - 1].second + 1;
  const int span = src_x1 - src_x0;
  std::vector<BilinearRows::Tap> taps(columns_.begin() + area.x, columns_.begin() + area.Right());
  // The widened row starts at canvas column src_x0, so the copied taps are shifted to count from
  // there.
  for (BilinearRows::Tap& t : taps) t.first -= src_x0, t.second -= src_x0;
  std::vector<uint16_t> widened(4 * (static_cast<size_t>(span) + 1));
  std::vector<uint16_t> lanes[2];
  int source[2] = {-1, -1};
  // Keeps the two filtered source rows between output rows. Going from rows 3 and 4 to rows 4 and
  // 5, the lane holding 4 is swapped into slot 0 and row 5 alone is filtered. When both taps name
  // the same row, the swap leaves the first pointer valid, and both pointers meet in one buffer.
  auto weighed = [&](int row, int slot) -> const uint16_t* {
    if (source[slot] != row && source[1 - slot] == row) {
      std::swap(lanes[slot], lanes[1 - slot]);
      std::swap(source[slot], source[1 - slot]);
    }
    if (source[slot] != row) {
      source[slot] = row;
      lanes[slot].resize(4 * static_cast<size_t>(area.w));
      BilinearRows::Widen(canvas.Row(row) + src_x0, span, widened.data());
      BilinearRows::Horizontal(widened.data(), taps.data(), area.w, lanes[slot].data());
    }
    return lanes[slot].data();
  };
  for (int j = area.y; j < area.Bottom(); ++j) {
    const BilinearRows::Tap& t = rows_[j];
    BilinearRows::Vertical(weighed(t.first, 0), weighed(t.second, 1), area.w, t.weight, out.Row(j) + area.x);
  }
}

}  // namespace eng
