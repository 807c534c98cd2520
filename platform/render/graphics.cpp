/*
 * Keeps one shared state (active target, projection, stack of saved projections) that the static
 * calls read and change. A draw maps its rectangle through the projection into target pixels, lets
 * the blend kernels write them, and then marks the touched area on the target so that users of the
 * texture can find what changed.
 */
#include "platform/render/graphics.h"

#include <vector>

#include "platform/render/blend_kernels.h"

namespace eng {
namespace {

struct Projection {
  bool identity = true;
  float left = 0, right = 1, bottom = 1, top = 0;
};

struct State {
  TexturePtr active;
  Projection projection;
  std::vector<Projection> saved;
};

State& S() {
  static State state;
  return state;
}

// The rectangle in target pixels, top-left origin, with positive size.
Rect ToTargetPixels(Rect r, const Texture& target) {
  const Projection& p = S().projection;
  if (p.identity)
    return r.w >= 0 && r.h >= 0
               ? r
               : Rect{std::min(r.x, r.x + r.w), std::min(r.y, r.y + r.h), std::abs(r.w), std::abs(r.h)};
  // A flipped axis gives a negative scale, which the min and abs below undo. With (0, 100, 0, 50)
  // loaded on a 200x100 target, sy is 100 / (0 - 50) = -2, so y 10 to 30 maps to 80 and 40: a
  // rectangle at y 40, 40 high.
  float sx = target.Width() / (p.right - p.left), sy = target.Height() / (p.bottom - p.top);
  float x0 = (r.x - p.left) * sx, x1 = (r.x + r.w - p.left) * sx;
  float y0 = (r.y - p.top) * sy, y1 = (r.y + r.h - p.top) * sy;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

}  // namespace

void Graphics::SetActive(TexturePtr target) { S().active = std::move(target); }
const TexturePtr& Graphics::Active() { return S().active; }

void Graphics::LoadPixelMatrix(float left, float right, float bottom, float top) {
  // A projection without width or height would divide by zero in ToTargetPixels, so the current
  // one stays.
  if (left == right || bottom == top) return;
  S().projection = {false, left, right, bottom, top};
}

void Graphics::LoadIdentityPixels() { S().projection = {}; }
void Graphics::PushMatrix() { S().saved.push_back(S().projection); }

void Graphics::PopMatrix() {
  // A pop without a matching push leaves the projection as it is.
  if (S().saved.empty()) return;
  S().projection = S().saved.back();
  S().saved.pop_back();
}

void Graphics::Clear(Color color) {
  Texture* t = S().active.get();
  if (!t) return;
  t->MutablePixels().Fill(Rgba8::From(color));
  t->MarkAllChanged();
}

void Graphics::DrawTexture(Rect rect, const Texture& texture, const Material& material) {
  DrawTexture(rect, texture, texture.Pixels().Bounds(), material);
}

void Graphics::DrawTexture(Rect rect, const Texture& texture, IntRect from, const Material& material) {
  Texture* t = S().active.get();
  // A target cannot be drawn into itself: the kernel would read pixels it has already overwritten.
  if (!t || &texture == t) return;
  Rect px = ToTargetPixels(rect, *t);
  BlendKernels::DrawQuad(t->MutablePixels().View(), px, texture.Pixels().View(), from, material);
  // Rounds outwards so that partly covered pixels count: x 1.5 with width 2 ends at 3.5 and marks
  // columns 1 to 3.
  int x0 = static_cast<int>(std::floor(px.x)), y0 = static_cast<int>(std::floor(px.y));
  t->MarkChanged(
      {x0, y0, static_cast<int>(std::ceil(px.x + px.w)) - x0, static_cast<int>(std::ceil(px.y + px.h)) - y0});
}

// The projection plays no part here. True means there was a target, even if clipping left nothing
// to copy.
bool Graphics::ReadPixels(IntRect from, Image& into, int x, int y) {
  Texture* t = S().active.get();
  if (!t) return false;
  into.CopyFrom(t->Pixels().View(), from, x, y);
  return true;
}

GraphicsBackend Graphics::Backend() { return GraphicsBackend::Other; }

}  // namespace eng
