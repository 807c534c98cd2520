/*
 * Draws pictures into a pixel buffer in software, with the blending chosen by the material's
 * shader kind. DrawQuad first works out, for each axis on its own, which destination pixels are
 * covered and which source pixel each one samples, then runs one shading function over that map.
 * ComposeLayer does no scaling and no blending: it writes the picture, combined with its mask or
 * second texture, to the same coordinates of the output. Colours are not premultiplied by alpha,
 * so Over has to weight them itself.
 */
#include "platform/blend_kernels.h"

#include <cmath>
#include <vector>

namespace eng {
namespace {

// Divides by 255 with rounding and without a division, for products of two bytes: 255 * 255 =
// 65025 gives 255, and 128 * 100 = 12800 gives 50.
constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Which destination pixels a quad covers and which source pixel each one samples.
struct QuadMap {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // destination range, end exclusive
  std::vector<int> sx, sy;              // source column per destination column, source row per row

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

void MapAxis(float start, float length, int from, int count, int limit, int& d0, int& d1, std::vector<int>& s) {
  bool mirrored = length < 0;
  float lo = mirrored ? start + length : start, size = std::fabs(length);
  // A pixel is in when its centre is: first = ceil(lo − 0.5), end = ceil(lo + size − 0.5).
  d0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
  // The end is exclusive, so quads that share an edge do not both draw the pixels along it: from
  // 0.5 to 2.5 covers pixels 0 and 1, and pixel 2, whose centre is 2.5, goes to the neighbour.
  d1 = std::min(limit, static_cast<int>(std::ceil(lo + size - 0.5f)));
  s.clear();
  if (d1 <= d0 || size <= 0 || count <= 0) {
    // An empty range on either axis makes QuadMap::Empty true, and DrawQuad then stops before it
    // samples anything.
    d1 = d0;
    return;
  }
  s.resize(d1 - d0);
  for (int d = d0; d < d1; ++d) {
    // Measured from the unclipped start, so a quad that hangs over the edge keeps its scale. With
    // lo = -2, size = 4 and count = 8, pixel 0 has t = 0.625 and samples source pixel 5, or 2 when
    // mirrored.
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
std::vector<int> Rescale(const std::vector<int>& main_pos, int main_size, int other_size) {
  // Positions count from the origin of the whole main picture, not of the part being drawn, so a
  // part picks up the matching part of the companion. Position 1023 of 1024 falls on 255 of 256.
  std::vector<int> out(main_pos.size());
  for (size_t i = 0; i < main_pos.size(); ++i)
    out[i] = std::min(other_size - 1, static_cast<int>(static_cast<long>(main_pos[i]) * other_size / main_size));
  return out;
}

Rgba8 Tint(Rgba8 p, Rgba8 tint) {
  return {BlendKernels::Mul(p.r, tint.r), BlendKernels::Mul(p.g, tint.g), BlendKernels::Mul(p.b, tint.b),
          BlendKernels::Mul(p.a, tint.a)};
}

// Calls shade for each covered pixel with the destination to change, the sampled source pixel, and
// the row and column counted from the start of the map. Those two counts index the vectors Rescale
// makes from q.sy and q.sx.
template <typename Shade>
void ForEachPixel(PixelView dst, const QuadMap& q, ConstPixelView main, Shade shade) {
  for (int y = q.y0; y < q.y1; ++y) {
    Rgba8* row = dst.Row(y);
    const Rgba8* src = main.Row(q.sy[y - q.y0]);
    const int* sx = q.sx.data() - q.x0;
    for (int x = q.x0; x < q.x1; ++x) shade(row[x], src[sx[x]], y - q.y0, x - q.x0);
  }
}

// Null for a missing texture and for one without pixels, so callers have one case to handle. The
// result does not own the picture: the material has to keep its texture while the pointer is in
// use.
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
  // With a see-through destination each colour counts by its share of the resulting alpha. Alphas
  // of 128 over 128 give ws = 32640, wd = 16256 and total = 48896, so the source has about two
  // thirds of the colour and the new alpha is 192. The total cannot be zero, since s.a is not.
  uint32_t ws = s.a * 255u, wd = d.a * inv, total = ws + wd;
  auto channel = [&](uint32_t sc, uint32_t dc) { return static_cast<uint8_t>((sc * ws + dc * wd + total / 2) / total); };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), static_cast<uint8_t>(Div255(total))};
}

void BlendKernels::DrawQuad(PixelView dst, Rect to, ConstPixelView main, IntRect from, const Material& m) {
  // Clipped before mapping, so that no sampled position lies outside the picture.
  from = from.Intersect(main.Bounds());
  if (!dst.data || !main.data || from.Empty()) return;
  QuadMap q = MapQuad(dst, to, from);
  if (q.Empty()) return;
  Rgba8 tint = Rgba8::From(m.GetColor("_Color"));
  switch (m.Kind()) {
    case ShaderKind::Sprite:
      ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int, int) { d = Over(d, Tint(s, tint)); });
      break;
    case ShaderKind::MaskReveal: {
      const Image* mask = PictureOf(m, "_MaskTex");
      bool reverse = m.GetInt("_MaskReverse") == 1;
      if (!mask) {
        // No mask yet: the layer shows fully in reverse mode and not at all otherwise.
        if (reverse) ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int, int) { d = Over(d, Tint(s, tint)); });
        break;
      }
      std::vector<int> kx = Rescale(q.sx, main.width, mask->Width()), ky = Rescale(q.sy, main.height, mask->Height());
      ConstPixelView k = mask->View();
      ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int row, int col) {
        uint8_t ka = k.Row(ky[row])[kx[col]].a;
        Rgba8 t = Tint(s, tint);
        // The mask scales the layer's alpha and leaves its colour alone; reverse swaps the shown
        // and hidden areas.
        t.a = Mul(t.a, reverse ? 255 - ka : ka);
        d = Over(d, t);
      });
      break;
    }
    case ShaderKind::Brush: {
      uint8_t alpha = Rgba8::ToByte(m.GetFloat("_Alpha"));
      ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int, int) {
        uint8_t cover = Mul(s.a, alpha);
        // A brush raises only the destination's alpha, by a share of what is still missing to 255,
        // so repeated strokes approach full cover without overflow. Cover 128 on alpha 100 adds
        // about 78. The colour and the tint play no part.
        d.a = static_cast<uint8_t>(d.a + Mul(cover, 255 - d.a));
      });
      break;
    }
    case ShaderKind::Pen: {
      Rgba8 colour = tint;
      colour.a = Mul(tint.a, Rgba8::ToByte(m.GetFloat("_Alpha")));
      ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int, int) { d = Over(d, Tint(s, colour)); });
      break;
    }
    case ShaderKind::SecondTexture: {
      const Image* second = PictureOf(m, "_SecondTex");
      if (!second) {
        ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int, int) { d = Over(d, Tint(s, tint)); });
        break;
      }
      std::vector<int> tx = Rescale(q.sx, main.width, second->Width()),
                       ty = Rescale(q.sy, main.height, second->Height());
      ConstPixelView t = second->View();
      ForEachPixel(dst, q, main, [&](Rgba8& d, Rgba8 s, int row, int col) {
        d = Over(d, Tint(Tint(s, t.Row(ty[row])[tx[col]]), tint));
      });
      break;
    }
  }
}

void BlendKernels::ComposeLayer(PixelView out, ConstPixelView main, const Material& m, IntRect area) {
  // One area serves both pictures, because source and output pixels have the same coordinates
  // here.
  area = area.Intersect(main.Bounds()).Intersect(out.Bounds());
  if (area.Empty() || !main.data || !out.data) return;
  const Image* companion = nullptr;
  if (m.Kind() == ShaderKind::MaskReveal) companion = PictureOf(m, "_MaskTex");
  if (m.Kind() == ShaderKind::SecondTexture) companion = PictureOf(m, "_SecondTex");
  bool reverse = m.GetInt("_MaskReverse") == 1;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const Rgba8* src = main.Row(y) + area.x;
    Rgba8* dst = out.Row(y) + area.x;
    if (!companion) {
      bool hidden = m.Kind() == ShaderKind::MaskReveal && !reverse;
      // Without a mask the choice is the one DrawQuad makes, but a hidden pixel is still written,
      // with alpha 0 and its colour kept, because it replaces what the output held.
      for (int i = 0; i < area.w; ++i) dst[i] = hidden ? Rgba8{src[i].r, src[i].g, src[i].b, 0} : src[i];
      continue;
    }
    int cw = companion->Width(), ch = companion->Height();
    // With 400 picture rows and 100 mask rows, rows 0 to 3 read mask row 0 and row 399 reads mask
    // row 99.
    const Rgba8* crow = companion->View().Row(std::min(ch - 1, static_cast<int>(static_cast<long>(y) * ch / main.height)));
    if (m.Kind() == ShaderKind::MaskReveal) {
      // The mask is usually a whole fraction of the picture (a quarter): one mask pixel serves a run of pixels.
      for (int i = 0, x = area.x; i < area.w; ++i, ++x) {
        uint8_t ka = crow[std::min(cw - 1, static_cast<int>(static_cast<long>(x) * cw / main.width))].a;
        dst[i] = {src[i].r, src[i].g, src[i].b, Mul(src[i].a, reverse ? 255 - ka : ka)};
      }
    } else {
      for (int i = 0, x = area.x; i < area.w; ++i, ++x)
        dst[i] = Tint(src[i], crow[std::min(cw - 1, static_cast<int>(static_cast<long>(x) * cw / main.width))]);
    }
  }
}

}  // namespace eng
