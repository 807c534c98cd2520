#include "platform/render/scaled_copy_cache.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/base/worker_pool.h"

#include "platform/render/bilinear_rows.h"
#include "platform/render/row_resampler.h"
#include "platform/render/tap_table.h"

namespace eng {

using Tap = BilinearRows::Tap;

// Multiplying before each xor makes the order of the fields count; the flips share one value from
// 0 to 3. Only fields that Key's equality compares may be mixed in, or equal keys would hash
// apart.
size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.texture);
  for (int v : {k.from.x, k.from.y, k.from.w, k.from.h, k.width, k.height, k.window.x, k.window.y, k.window.w,
                k.window.h, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0)})
    h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

ScaledCopyCache::Entry& ScaledCopyCache::Find(const TexturePtr& texture, const Key& key) {
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& e = it->second;
  e.used = true;
  if (fresh) {
    e.texture = texture;
    e.fresh = true;
    e.pending = IntRect{0, 0, texture->Width(), texture->Height()};
  } else if (e.version != texture->Version()) {
    // A union, because an entry prepared twice before a refresh still owes the first change. The
    // version moves on below although nothing is resampled yet, so pending alone carries the debt.
    e.pending = e.pending.Union(texture->ChangedSince(e.version));
  }
  e.version = texture->Version();
  if (e.fresh || !e.pending.Empty()) {
    // An entry is queued once, so that two pool jobs do not resample the same rows. The stored
    // pointers survive a rehash because unordered_map does not move its elements.
    auto queued = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.second == &e; });
    if (queued == pending_.end()) pending_.push_back({&it->first, &e});
  }
  return e;
}

const ScaledCopy& ScaledCopyCache::Get(const TexturePtr& texture, IntRect from, int width, int height, bool flipX,
                                       bool flipY, IntRect window) {
  Key key{texture->Id(), from, width, height, flipX, flipY, Window(window, width, height)};
  Entry& e = Find(texture, key);
  if (e.fresh || !e.pending.Empty()) {
    std::erase_if(pending_, [&](const auto& p) { return p.second == &e; });
    Refresh(e, key, *texture, e.pending);
  }
  return e.copy;
}

const ScaledCopy& ScaledCopyCache::Prepare(const TexturePtr& texture, IntRect from, int width, int height, bool flipX,
                                           bool flipY, IntRect window) {
  return Find(texture, {texture->Id(), from, width, height, flipX, flipY, Window(window, width, height)}).copy;
}

// Applied before a key is built, so an empty window and one covering the whole picture find the
// same copy. {-10, 0, 50, 20} on a 100 x 100 picture becomes {0, 0, 40, 20}.
IntRect ScaledCopyCache::Window(IntRect window, int width, int height) {
  const IntRect all{0, 0, width, height};
  return window.Empty() ? all : window.Intersect(all);
}

// Also true for a copy that is queued but not resampled yet.
bool ScaledCopyCache::Holds(const TexturePtr& texture, IntRect from, int width, int height, bool flipX, bool flipY,
                            IntRect window) const {
  return entries_.count({texture->Id(), from, width, height, flipX, flipY, Window(window, width, height)}) > 0;
}

void ScaledCopyCache::RefreshPending(WorkerPool& pool, const std::vector<Texture*>& release) {
  if (pending_.empty()) {
    spare_.clear();
    return;
  }
  std::vector<std::pair<const Key*, Entry*>> work = std::move(pending_);
  pending_.clear();
  // The pending copies of each picture.
  struct Picture {
    TexturePtr texture;
    std::vector<size_t> copies;
    bool givesBack = false;
  };
  std::vector<Picture> pictures;
  for (size_t i = 0; i < work.size(); ++i) {
    TexturePtr texture = work[i].second->texture.lock();
    if (!texture) continue;
    auto it = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.texture == texture; });
    if (it == pictures.end()) {
      const bool givesBack = std::find(release.begin(), release.end(), texture.get()) != release.end();
      pictures.push_back({std::move(texture), {}, givesBack});
      it = pictures.end() - 1;
    }
    it->copies.push_back(i);
  }
  // New copies take the buffers of dropped ones they fit; the rest are freed before any more are made.
  const bool replacing = !spare_.empty();
  for (const Picture& picture : pictures)
    for (size_t i : picture.copies)
      if (work[i].second->fresh) TakeSpare(*work[i].second, *work[i].first);
  spare_.clear();
  for (const Picture& picture : pictures)
    for (size_t i : picture.copies) {
      Entry& e = *work[i].second;
      Allocate(e, *work[i].first, replacing);
      const IntRect from = work[i].first->from.Intersect({0, 0, picture.texture->Width(), picture.texture->Height()});
      const IntRect taken = e.pending.Intersect(from);
      takenBytes_ += static_cast<size_t>(taken.w) * taken.h * 4;
    }
  // A picture that gives its pixels back is decoded, resampled and released on one thread; the others are
  // decoded first (each once) and resampled afterwards in bands of rows, so one large picture does not keep
  // the others waiting.
  pool.Run(static_cast<int>(pictures.size()), [&](int p) {
    Picture& picture = pictures[p];
    picture.texture->DecodeForDrawing();
    if (!picture.givesBack) return;
    for (size_t i : picture.copies) {
      Entry& e = *work[i].second;
      Resample(e, *work[i].first, *picture.texture, e.pending, 0, work[i].first->window.h);
    }
    picture.texture->ReleasePixels();
  });
  constexpr int kBandRows = 64;
  struct Band {
    const Picture* picture;
    size_t work;
    int row_begin, row_end;
  };
  std::vector<Band> bands;
  for (const Picture& picture : pictures) {
    if (picture.givesBack) continue;
    for (size_t i : picture.copies) {
      const int rows = work[i].first->window.h;
      for (int row = 0; row < rows; row += kBandRows)
        bands.push_back({&picture, i, row, std::min(rows, row + kBandRows)});
    }
  }
  pool.Run(static_cast<int>(bands.size()), [&](int b) {
    const Band& band = bands[b];
    Entry& e = *work[band.work].second;
    Resample(e, *work[band.work].first, *band.picture->texture, e.pending, band.row_begin, band.row_end);
  });
  for (auto& [key, entry] : work) entry->pending = {};
}

IntRect ScaledCopyCache::OutputArea(IntRect changed, IntRect from, int width, int height, bool flipX, bool flipY) {
  changed = changed.Intersect(from);
  if (changed.Empty() || width <= 0 || height <= 0) return {};
  auto span = [](int outSize, int start, int size, bool mirrored, int c0, int c1) {
    int lo = outSize, hi = 0;
    const std::shared_ptr<const TapTable> taps = TapTable::For(outSize, start, size, mirrored);
    for (int i = 0; i < outSize; ++i) {
      const Tap& t = (*taps)[i];
      if (t.second >= c0 && t.first < c1) lo = std::min(lo, i), hi = std::max(hi, i + 1);
    }
    return std::pair{lo, hi};
  };
  auto [x0, x1] = span(width, from.x, from.w, flipX, changed.x, changed.Right());
  auto [y0, y1] = span(height, from.y, from.h, flipY, changed.y, changed.Bottom());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// A 100 x 50 copy needs 20000 bytes: of spares with 24000 and 36000 the smaller is taken, while
// 44000 is more than twice the need. The old pixels stay in the buffer until it is reshaped and
// resampled.
bool ScaledCopyCache::TakeSpare(Entry& e, const Key& k) {
  const long need = static_cast<long>(k.window.w) * k.window.h * 4;
  // The smallest dropped buffer the copy fits in without leaving most of it unused.
  auto fit = spare_.end();
  for (auto it = spare_.begin(); it != spare_.end(); ++it)
    if (it->Capacity() >= need && it->Capacity() <= need * 2 &&
        (fit == spare_.end() || it->Capacity() < fit->Capacity()))
      fit = it;
  if (fit == spare_.end()) return false;
  e.copy.pixels = std::move(*fit);
  spare_.erase(fit);
  return true;
}

// Acts once per entry: a partial refresh relies on the pixels that the change does not reach.
void ScaledCopyCache::Allocate(Entry& e, const Key& k, bool replacing) {
  if (!e.fresh) return;
  e.fresh = false;
  // Made in place of a dropped copy, most likely of the same picture a little larger (a tween): a small
  // copy gets room to grow by an eighth, so the next frames' copies fit its buffer.
  constexpr long kRoomyPixels = 1 << 20;
  // A 200 x 100 copy is first made 113 rows high (100 + 12 + 1), room for 22600 pixels, so a 210 x
  // 105 copy (22050) can take its buffer later. This counts on the second Reinitialize keeping the
  // larger capacity.
  if (replacing && e.copy.pixels.Capacity() == 0 && static_cast<long>(k.window.w) * k.window.h <= kRoomyPixels)
    e.copy.pixels.Reinitialize(k.window.w, k.window.h + k.window.h / 8 + 1, false);
  // A new copy is resampled in full before it is drawn.
  e.copy.pixels.Reinitialize(k.window.w, k.window.h, false);
  e.copy.rows.assign(k.window.h, {});
}

void ScaledCopyCache::Refresh(Entry& e, const Key& k, const Texture& texture, IntRect changed) {
  texture.DecodeForDrawing();
  Allocate(e, k, false);
  const IntRect from = k.from.Intersect({0, 0, texture.Width(), texture.Height()});
  takenBytes_ += static_cast<size_t>(changed.Intersect(from).w) * changed.Intersect(from).h * 4;
  Resample(e, k, texture, changed, 0, k.window.h);
  e.pending = {};
}

void ScaledCopyCache::Resample(Entry& e, const Key& k, const Texture& texture, IntRect changed, int row_begin,
                               int row_end) {
  const Image& src = texture.Pixels();
  IntRect from = k.from.Intersect(src.Bounds());
  changed = changed.Intersect(from);
  // Nothing of the texture is covered; the buffer may be a recycled one, so its rows are still
  // overwritten.
  if (from.Empty()) {
    for (int j = row_begin; j < row_end; ++j) {
      std::fill_n(e.copy.pixels.View().Row(j), k.window.w, Rgba8{});
      e.copy.rows[j] = {};
    }
    return;
  }
  if (changed.Empty()) return;
  const IntRect& win = k.window;
  RowResampler rows(src.View(), from, k.width, k.height, k.flipX, k.flipY, win.x, win.Right(), changed);
  if (rows.Empty()) return;
  PixelView out = e.copy.pixels.View();
  for (int j = row_begin; j < row_end; ++j) {
    // j counts from the window's top: with win.y at 300, copy row 5 is row 305 of the resized
    // picture. Columns are shifted by win.x in the same way.
    if (!rows.Reaches(win.y + j)) continue;
    Rgba8* row = out.Row(j);
    rows.Row(win.y + j, row + (rows.Begin() - win.x));
    // Measured over the full row, because pixels outside the changed columns still count towards
    // its spans.
    const BilinearRows::Visible v = BilinearRows::VisibleSpan(row, win.w);
    e.copy.rows[j] = {v.begin, v.end, v.opaque, v.solidBegin, v.solidEnd};
  }
}

// Only finished copies move; extract hands over the node itself, so references to them stay valid.
// Unfinished entries left behind are queued again when the other cache's Find next meets them.
void ScaledCopyCache::TakeFrom(ScaledCopyCache& other) {
  for (auto it = other.entries_.begin(); it != other.entries_.end();) {
    const bool made = !it->second.fresh && it->second.pending.Empty() && !it->second.texture.expired();
    auto next = std::next(it);
    if (made && !entries_.count(it->first)) entries_.insert(other.entries_.extract(it));
    it = next;
  }
  other.pending_.clear();
}

void ScaledCopyCache::KeepOnly(const std::vector<const ScaledCopy*>& inUse) {
  std::unordered_set<const ScaledCopy*> kept(inUse.begin(), inUse.end());
  std::erase_if(pending_, [&](const auto& p) { return !kept.count(&p.second->copy); });
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!kept.count(&it->second.copy) || it->second.texture.expired()) {
      if (it->second.copy.pixels.Capacity() > 0) spare_.push_back(std::move(it->second.copy.pixels));
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace eng
