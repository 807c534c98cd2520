#include "platform/render/scaled_copy_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/blend_kernels.h"

namespace eng {
namespace {

// Where one output column (or row) samples: two neighbouring source pixels and the weight of the second, 0..256.
struct Tap {
  int first, second, weight;
};

Tap TapFor(int out, int out_size, int from_start, int from_size, bool mirrored) {
  if (mirrored) out = out_size - 1 - out;
  // Pixel centres: output centre (out + 0.5) lands on source centre u + 0.5.
  double u = (out + 0.5) * from_size / out_size - 0.5;
  int last = from_size - 1;
  if (u <= 0) return {from_start, from_start, 0};
  if (u >= last) return {from_start + last, from_start + last, 0};
  int i = static_cast<int>(u);
  int w = static_cast<int>(std::lround((u - i) * 256));
  if (w == 256) return {from_start + i + 1, from_start + i + 1, 0};
  return {from_start + i, from_start + i + 1, w};
}

struct Premul {
  uint32_t c[4];
};

Premul Load(const Rgba8& p) {
  return {{BlendKernels::Mul(p.r, p.a), BlendKernels::Mul(p.g, p.a), BlendKernels::Mul(p.b, p.a), p.a}};
}

}  // namespace

size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.texture);
  for (int v : {k.from.x, k.from.y, k.from.w, k.from.h, k.width, k.height, (k.flip_x ? 1 : 0) | (k.flip_y ? 2 : 0)})
    h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

const ScaledCopy& ScaledCopyCache::Get(const TexturePtr& texture, IntRect from, int width, int height, bool flip_x,
                                       bool flip_y) {
  Key key{texture->Id(), from, width, height, flip_x, flip_y};
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& e = it->second;
  e.used = true;
  if (fresh) {
    e.texture = texture;
    e.copy.pixels.Reinitialize(width, height);
    e.copy.rows.assign(height, {});
    Refresh(e, key, *texture, texture->Pixels().Bounds());
  } else if (e.version != texture->Version()) {
    Refresh(e, key, *texture, texture->ChangedSince(e.version));
  }
  e.version = texture->Version();
  return e.copy;
}

void ScaledCopyCache::Refresh(Entry& e, const Key& k, const Texture& texture, IntRect changed) {
  const Image& src = texture.Pixels();
  IntRect from = k.from.Intersect(src.Bounds());
  changed = changed.Intersect(from);
  if (from.Empty()) {
    e.copy.pixels.Fill({});
    e.copy.rows.assign(k.height, {});
    return;
  }
  if (changed.Empty()) return;
  taken_bytes_ += static_cast<size_t>(changed.w) * changed.h * 4;
  // The output columns and rows whose taps reach into the change (one pixel of margin for the filter).
  std::vector<Tap> xs(k.width), ys(k.height);
  int x0 = k.width, x1 = 0, y0 = k.height, y1 = 0;
  for (int i = 0; i < k.width; ++i) {
    xs[i] = TapFor(i, k.width, from.x, from.w, k.flip_x);
    if (xs[i].second >= changed.x && xs[i].first < changed.Right()) x0 = std::min(x0, i), x1 = std::max(x1, i + 1);
  }
  for (int j = 0; j < k.height; ++j) {
    ys[j] = TapFor(j, k.height, from.y, from.h, k.flip_y);
    if (ys[j].second >= changed.y && ys[j].first < changed.Bottom()) y0 = std::min(y0, j), y1 = std::max(y1, j + 1);
  }
  PixelView out = e.copy.pixels.View();
  for (int j = y0; j < y1; ++j) {
    const Rgba8* top = src.View().Row(ys[j].first);
    const Rgba8* bottom = src.View().Row(ys[j].second);
    uint32_t wy = ys[j].weight;
    Rgba8* row = out.Row(j);
    for (int i = x0; i < x1; ++i) {
      const Tap& t = xs[i];
      Premul a = Load(top[t.first]), b = Load(top[t.second]), c = Load(bottom[t.first]), d = Load(bottom[t.second]);
      uint8_t v[4];
      for (int ch = 0; ch < 4; ++ch) {
        uint32_t upper = a.c[ch] * (256 - t.weight) + b.c[ch] * t.weight;
        uint32_t lower = c.c[ch] * (256 - t.weight) + d.c[ch] * t.weight;
        v[ch] = static_cast<uint8_t>((upper * (256 - wy) + lower * wy + 32768) >> 16);
      }
      row[i] = {v[0], v[1], v[2], v[3]};
    }
    ScaledCopy::Span& span = e.copy.rows[j];
    span = {k.width, k.width, true};
    for (int i = 0; i < k.width; ++i)
      if (row[i].a) {
        span.begin = i;
        break;
      }
    for (int i = k.width; i > span.begin; --i)
      if (row[i - 1].a) {
        span.end = i;
        break;
      }
    for (int i = span.begin; i < span.end && span.opaque; ++i) span.opaque = row[i].a == 255;
  }
}

void ScaledCopyCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used || it->second.texture.expired()) {
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace eng
