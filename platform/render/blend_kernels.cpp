#include "platform/render/blend_kernels.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace eng {
namespace {

constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// A pixel as one little-endian word (alpha in the top byte); may alias the byte view of the same row.
typedef uint32_t __attribute__((__may_alias__)) Word;
// The hot loops get an AVX2 build beside the baseline one; the loader picks what the processor has.
// WebAssembly has one instruction set (its SIMD is on for the whole browser build).
#if defined(__x86_64__)
#define PARLOR_HOT __attribute__((target_clones("avx2", "default")))
#else
#define PARLOR_HOT
#endif
inline Word* Words(Rgba8* p) { return reinterpret_cast<Word*>(p); }
inline const Word* Words(const Rgba8* p) { return reinterpret_cast<const Word*>(p); }

// Which destination pixels a quad covers and which source pixel each one samples.
struct QuadMap {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // destination range, end exclusive
  std::vector<int> sx, sy;             // source column per destination column, source row per row

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

void MapAxis(float start, float length, int from, int count, int limit, int& d0, int& d1, std::vector<int>& s) {
  bool mirrored = length < 0;
  float lo = mirrored ? start + length : start, size = std::fabs(length);
  // A pixel is in when its centre is: first = ceil(lo − 0.5), end = ceil(lo + size − 0.5).
  d0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
  d1 = std::min(limit, static_cast<int>(std::ceil(lo + size - 0.5f)));
  s.clear();
  if (d1 <= d0 || size <= 0 || count <= 0) {
    d1 = d0;
    return;
  }
  s.resize(d1 - d0);
  for (int d = d0; d < d1; ++d) {
    float t = (d + 0.5f - lo) / size;
    int i = std::clamp(static_cast<int>(t * count), 0, count - 1);
    s[d - d0] = from + (mirrored ? count - 1 - i : i);
  }
}

QuadMap MapQuad(const PixelView& dst, Rect to, IntRect from) {
  QuadMap q;
  MapAxis(to.x, to.w, from.x, from.w, dst.width, q.x0, q.x1, q.sx);
  MapAxis(to.y, to.h, from.y, from.h, dst.height, q.y0, q.y1, q.sy);
  return q;
}

// Position in a companion picture (mask, second texture) for a position in the main picture.
std::vector<int> Rescale(const std::vector<int>& mainPos, int mainSize, int otherSize) {
  std::vector<int> out(mainPos.size());
  for (size_t i = 0; i < mainPos.size(); ++i)
    out[i] = std::min(otherSize - 1, static_cast<int>(static_cast<long>(mainPos[i]) * otherSize / mainSize));
  return out;
}

Rgba8 Tint(Rgba8 p, Rgba8 tint) {
  return {BlendKernels::Mul(p.r, tint.r), BlendKernels::Mul(p.g, tint.g), BlendKernels::Mul(p.b, tint.b),
          BlendKernels::Mul(p.a, tint.a)};
}

const Image* PictureOf(const Material& m, const char* property) {
  TexturePtr t = m.GetTexture(property);
  return t && !t->Pixels().Empty() ? &t->Pixels() : nullptr;
}

}  // namespace

Rgba8 BlendKernels::Over(Rgba8 d, Rgba8 s) {
  if (s.a == 255) return s;
  if (s.a == 0) return d;
  uint32_t inv = 255 - s.a;
  if (d.a == 255)
    return {static_cast<uint8_t>(Div255(s.r * s.a + d.r * inv)), static_cast<uint8_t>(Div255(s.g * s.a + d.g * inv)),
            static_cast<uint8_t>(Div255(s.b * s.a + d.b * inv)), 255};
  uint32_t ws = s.a * 255u, wd = d.a * inv, total = ws + wd;
  auto channel = [&](uint32_t sc, uint32_t dc) {
    return static_cast<uint8_t>((sc * ws + dc * wd + total / 2) / total);
  };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), static_cast<uint8_t>(Div255(total))};
}

namespace {

// Source-over of a row of straight-alpha colours, tinted, onto a row of the target. Opaque target rows (the
// board, a background) take the short branch-free loop, which the compiler vectorizes.
template <bool kTinted>
__attribute__((always_inline)) inline void OverOpaque(Word* __restrict dw, const Word* __restrict sw, int n, Rgba8 t) {
  const uint32_t tr = t.r, tg = t.g, tb = t.b, ta = t.a;
  for (int i = 0; i < n; ++i) {
    uint32_t sp = sw[i], dp = dw[i];
    uint32_t sr = sp & 255, sg = (sp >> 8) & 255, sb = (sp >> 16) & 255, a = sp >> 24;
    if constexpr (kTinted) {
      sr = Div255(sr * tr);
      sg = Div255(sg * tg);
      sb = Div255(sb * tb);
      a = Div255(a * ta);
    }
    uint32_t ia = 255 - a;
    uint32_t r = Div255(sr * a + (dp & 255) * ia);
    uint32_t g = Div255(sg * a + ((dp >> 8) & 255) * ia);
    uint32_t b = Div255(sb * a + ((dp >> 16) & 255) * ia);
    dw[i] = r | (g << 8) | (b << 16) | 0xFF000000u;
  }
}

__attribute__((always_inline)) inline void TintSpan(Rgba8* __restrict p, int n, Rgba8 tint);

__attribute__((always_inline)) inline void OverSpan(Rgba8* __restrict d, Rgba8* __restrict s, int n, Rgba8 tint) {
  // An AND over whole words vectorizes; the top byte of the result is 255 only if every alpha is.
  uint32_t all = 0xFFFFFFFFu;
  const Word* __restrict dw = Words(d);
  for (int i = 0; i < n; ++i) all &= dw[i];
  const bool opaque = (all >> 24) == 255;
  bool white = tint == Rgba8{255, 255, 255, 255};
  if (!opaque) {
    TintSpan(s, n, tint);
    for (int i = 0; i < n; ++i) d[i] = BlendKernels::Over(d[i], s[i]);
  } else if (white) {
    OverOpaque<false>(Words(d), Words(s), n, tint);
  } else {
    OverOpaque<true>(Words(d), Words(s), n, tint);
  }
}

__attribute__((always_inline)) inline void TintSpan(Rgba8* __restrict p, int n, Rgba8 tint) {
  if (tint == Rgba8{255, 255, 255, 255}) return;
  Word* __restrict w = Words(p);
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  for (int i = 0; i < n; ++i) {
    uint32_t v = w[i];
    w[i] = Div255((v & 255) * tr) | (Div255(((v >> 8) & 255) * tg) << 8) | (Div255(((v >> 16) & 255) * tb) << 16) |
           (Div255((v >> 24) * ta) << 24);
  }
}

}  // namespace

PARLOR_HOT void BlendKernels::DrawQuad(PixelView dst, Rect to, ConstPixelView main, IntRect from, const Material& m) {
  from = from.Intersect(main.Bounds());
  if (!dst.data || !main.data || from.Empty()) return;
  QuadMap q = MapQuad(dst, to, from);
  if (q.Empty()) return;
  const int n = q.x1 - q.x0;
  Rgba8 tint = Rgba8::From(m.GetColor("_Color"));
  ShaderKind kind = m.Kind();
  bool reverse = m.GetInt("_MaskReverse") == 1;
  const Image* companion = kind == ShaderKind::MaskReveal      ? PictureOf(m, "_MaskTex")
                           : kind == ShaderKind::SecondTexture ? PictureOf(m, "_SecondTex")
                                                               : nullptr;
  // No mask yet: the layer shows fully in reverse mode and not at all otherwise.
  if (kind == ShaderKind::MaskReveal && !companion && !reverse) return;
  std::vector<int> cx, cy;
  if (companion) {
    cx = Rescale(q.sx, main.width, companion->Width());
    cy = Rescale(q.sy, main.height, companion->Height());
  }
  if (kind == ShaderKind::Pen) tint.a = Mul(tint.a, Rgba8::ToByte(m.GetFloat("_Alpha")));
  const uint8_t brushAlpha = Rgba8::ToByte(m.GetFloat("_Alpha"));

  thread_local std::vector<Rgba8> line;
  line.resize(n);
  // Columns that step evenly through the source (the usual unrotated draw) are read without an index table.
  const int first = q.sx[0], stride = n > 1 ? q.sx[1] - q.sx[0] : 1;
  bool even = stride > 0;
  for (int i = 0; i < n && even; ++i) even = q.sx[i] == first + i * stride;
  for (int y = q.y0; y < q.y1; ++y) {
    Rgba8* __restrict out = dst.Row(y) + q.x0;
    const Rgba8* __restrict src = main.Row(q.sy[y - q.y0]);
    Rgba8* __restrict ln = line.data();
    const int* __restrict sx = q.sx.data();
    if (even && stride == 1) {
      std::memcpy(ln, src + first, sizeof(Rgba8) * n);
    } else if (even) {
      const Word* __restrict sw = Words(src) + first;
      Word* __restrict lw = Words(ln);
      for (int i = 0; i < n; ++i) lw[i] = sw[i * stride];
    } else {
      for (int i = 0; i < n; ++i) ln[i] = src[sx[i]];
    }
    if (kind == ShaderKind::Brush) {
      Word* __restrict ow = Words(out);
      const Word* __restrict lw = Words(ln);
      for (int i = 0; i < n; ++i) {
        uint32_t dp = ow[i], da = dp >> 24, cover = Div255((lw[i] >> 24) * brushAlpha);
        ow[i] = (dp & 0x00FFFFFFu) | ((da + Div255(cover * (255 - da))) << 24);
      }
      continue;
    }
    if (companion) {
      const Rgba8* __restrict crow = companion->View().Row(cy[y - q.y0]);
      const int* __restrict cxs = cx.data();
      if (kind == ShaderKind::MaskReveal) {
        for (int i = 0; i < n; ++i) {
          uint8_t ka = crow[cxs[i]].a;
          ln[i].a = Mul(ln[i].a, reverse ? 255 - ka : ka);
        }
      } else {
        for (int i = 0; i < n; ++i) ln[i] = Tint(ln[i], crow[cxs[i]]);
      }
    }
    OverSpan(out, ln, n, tint);
  }
}

PARLOR_HOT void BlendKernels::ComposeLayer(PixelView out, ConstPixelView main, const Material& m, IntRect area) {
  area = area.Intersect(main.Bounds()).Intersect(out.Bounds());
  if (area.Empty() || !main.data || !out.data) return;
  const Image* companion = nullptr;
  if (m.Kind() == ShaderKind::MaskReveal) companion = PictureOf(m, "_MaskTex");
  if (m.Kind() == ShaderKind::SecondTexture) companion = PictureOf(m, "_SecondTex");
  bool reverse = m.GetInt("_MaskReverse") == 1;
  if (!companion) {
    bool hidden = m.Kind() == ShaderKind::MaskReveal && !reverse;
    for (int y = area.y; y < area.Bottom(); ++y) {
      const Rgba8* src = main.Row(y) + area.x;
      Rgba8* dst = out.Row(y) + area.x;
      for (int i = 0; i < area.w; ++i) dst[i] = hidden ? Rgba8{src[i].r, src[i].g, src[i].b, 0} : src[i];
    }
    return;
  }
  const int cw = companion->Width(), ch = companion->Height();
  thread_local std::vector<int> column;
  thread_local std::vector<uint8_t> keep;
  column.resize(area.w);
  keep.resize(area.w);
  for (int i = 0; i < area.w; ++i)
    column[i] = std::min(cw - 1, static_cast<int>(static_cast<long>(area.x + i) * cw / main.width));
  int lastRow = -1;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const Rgba8* __restrict src = main.Row(y) + area.x;
    Rgba8* __restrict dst = out.Row(y) + area.x;
    uint8_t* __restrict kept = keep.data();
    const int* __restrict col = column.data();
    int crowIndex = std::min(ch - 1, static_cast<int>(static_cast<long>(y) * ch / main.height));
    const Rgba8* crow = companion->View().Row(crowIndex);
    if (m.Kind() == ShaderKind::MaskReveal) {
      // Rows under the same mask row (four of them for a quarter-size mask) share what the mask keeps.
      if (crowIndex != lastRow)
        for (int i = 0; i < area.w; ++i) kept[i] = reverse ? 255 - crow[col[i]].a : crow[col[i]].a;
      lastRow = crowIndex;
      const Word* __restrict sw = Words(src);
      Word* __restrict dw = Words(dst);
      for (int i = 0; i < area.w; ++i) dw[i] = (sw[i] & 0x00FFFFFFu) | (Div255((sw[i] >> 24) * kept[i]) << 24);
    } else {
      for (int i = 0; i < area.w; ++i) dst[i] = Tint(src[i], crow[col[i]]);
    }
  }
}

PARLOR_HOT float BlendKernels::ShareAbove(ConstPixelView view, int step, uint8_t threshold) {
  long total = static_cast<long>(view.width) * view.height;
  if (total <= 0 || step <= 0 || !view.data) return 0.f;
  long sampled = 0, above = 0;
  // Walk the row-order index without dividing per sample: remember where in the row the next sample is.
  int x = 0;
  for (int y = 0; y < view.height; ++y) {
    const Rgba8* row = view.Row(y);
    // Four counts side by side keep the loads from waiting on one running sum.
    long a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    const int step4 = step * 4;
    for (; x + 3 * step < view.width; x += step4) {
      a0 += row[x].a > threshold;
      a1 += row[x + step].a > threshold;
      a2 += row[x + 2 * step].a > threshold;
      a3 += row[x + 3 * step].a > threshold;
      sampled += 4;
    }
    for (; x < view.width; x += step) {
      ++sampled;
      a0 += row[x].a > threshold;
    }
    above += a0 + a1 + a2 + a3;
    x -= view.width;
  }
  return static_cast<float>(above) / static_cast<float>(sampled);
}

}  // namespace eng
