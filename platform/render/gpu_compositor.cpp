#include "platform/render/gpu_compositor.h"

#include <SDL.h>

#include <cmath>

#include "platform/base/log.h"
#include "platform/render/blend_kernels.h"
#include "platform/render/frame_blend.h"
#include "platform/render/letterbox.h"

namespace eng {
namespace {

SDL_Color ColourOf(Rgba8 premultiplied) { return {premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a}; }

Rgba8 Premultiplied(Rgba8 c) {
  return {BlendKernels::Mul(c.r, c.a), BlendKernels::Mul(c.g, c.a), BlendKernels::Mul(c.b, c.a), c.a};
}

Rgba8 Times(Rgba8 a, Rgba8 b) {
  return {BlendKernels::Mul(a.r, b.r), BlendKernels::Mul(a.g, b.g), BlendKernels::Mul(a.b, b.b),
          BlendKernels::Mul(a.a, b.a)};
}

}  // namespace

std::unique_ptr<GpuCompositor> GpuCompositor::Create(SDL_Window* window, int canvasWidth, int canvasHeight,
                                                     std::string& error) {
  std::unique_ptr<GpuCompositor> c(new GpuCompositor());
  c->renderer_ =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!c->renderer_) {
    error = std::string("no GPU renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  // Premultiplied source over: out = src + dst·(1 − src.a), colour and alpha alike.
  const SDL_BlendMode premultiplied =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  if (SDL_SetRenderDrawBlendMode(c->renderer_, premultiplied) != 0) {
    error = std::string("the GPU renderer cannot blend premultiplied pictures: ") + SDL_GetError();
    return nullptr;
  }
  c->blendMode_ = static_cast<int>(premultiplied);
  c->target_ =
      SDL_CreateTexture(c->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, canvasWidth, canvasHeight);
  if (!c->target_) {
    error = std::string("the GPU cannot hold the canvas: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(c->target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(c->target_, SDL_ScaleModeLinear);
  c->width_ = canvasWidth;
  c->height_ = canvasHeight;
  c->textures_ = std::make_unique<GpuTextureCache>(c->renderer_, c->blendMode_);
  return c;
}

GpuCompositor::~GpuCompositor() {
  textures_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string GpuCompositor::Name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "SDL's renderer, composed on the GPU";
  return std::string("SDL ") + info.name + ", composed on the GPU";
}

bool GpuCompositor::SetClip(const IntRect& clip) {
  // An empty rectangle would turn clipping off in SDL: such a draw is left out instead.
  if (clip.Empty()) return false;
  const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
  return SDL_RenderSetClipRect(renderer_, &r) == 0;
}

void GpuCompositor::Draw(const std::vector<DrawCommand>& draws, const std::vector<IntRect>& rects, Rgba8 background) {
  if (rects.empty()) {
    textures_->EndFrame();
    return;
  }
  SDL_SetRenderTarget(renderer_, target_);
  const Rgba8 back = Premultiplied(background);
  for (const IntRect& r : rects) {
    if (!SetClip(r)) continue;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, back.a);
    const SDL_Rect all{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blendMode_));
    for (const DrawCommand& d : draws) {
      if (d.bounds.Intersect(r).Empty()) continue;
      if (!SetClip(d.clip.Intersect(r))) continue;
      DrawOne(d);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  textures_->EndFrame();
  drawnSincePresent_ = true;
}

void GpuCompositor::DrawOne(const DrawCommand& d) {
  SDL_Vertex v[4];
  const int quad[6] = {0, 1, 2, 2, 1, 3};
  const Rgba8 factors = FrameBlend::Factors(d.tint);
  if (d.kind == DrawCommand::Kind::Fill || d.kind == DrawCommand::Kind::Solid) {
    const Rgba8 colour = d.kind == DrawCommand::Kind::Fill ? Premultiplied(d.tint) : Times(d.solid, factors);
    const float x0 = d.at.x, y0 = d.at.y, x1 = d.at.Right(), y1 = d.at.Bottom();
    const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], ColourOf(colour), {0, 0}};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, quad, 6);
    return;
  }
  SDL_Texture* texture = d.texture ? textures_->Get(d.texture) : nullptr;
  if (!texture) return;
  const float tw = static_cast<float>(d.texture->Width()), th = static_cast<float>(d.texture->Height());
  float u0 = d.from.x / tw, u1 = d.from.Right() / tw, v0 = d.from.y / th, v1 = d.from.Bottom() / th;
  if (d.flipX) std::swap(u0, u1);
  if (d.flipY) std::swap(v0, v1);
  const SDL_Color colour = ColourOf(factors);
  SDL_FPoint corners[4];
  if (d.kind == DrawCommand::Kind::CopyTurned) {
    // Rows grow downwards, so this turns clockwise on screen, as the CPU path turns.
    const double rad = d.degrees * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    const double cx = d.to.x + d.pivot.x, cy = d.to.y + d.pivot.y;
    const double u[4] = {0, d.to.w, 0, d.to.w}, w[4] = {0, 0, d.to.h, d.to.h};
    for (int i = 0; i < 4; ++i) {
      const double px = u[i] - d.pivot.x, py = w[i] - d.pivot.y;
      corners[i] = {static_cast<float>(cx + px * c - py * s), static_cast<float>(cy + px * s + py * c)};
    }
  } else {
    // The covered whole pixels, as the CPU path stretches a copy over them.
    const float x0 = d.at.x, y0 = d.at.y, x1 = d.at.Right(), y1 = d.at.Bottom();
    corners[0] = {x0, y0}, corners[1] = {x1, y0}, corners[2] = {x0, y1}, corners[3] = {x1, y1};
  }
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], colour, uv[i]};
  SDL_RenderGeometry(renderer_, texture, v, 4, quad, 6);
}

void GpuCompositor::Present(bool again) {
  if (!drawnSincePresent_ && !again) return;
  drawnSincePresent_ = false;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
  const IntRect box = Letterbox::Fit(outW, outH, width_, height_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(renderer_, target_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

bool GpuCompositor::ReadBack(Image& out) {
  out.Reinitialize(width_, height_, false);
  SDL_SetRenderTarget(renderer_, target_);
  const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.View().pitch);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (result != 0) {
    Log::Error(std::string("gpu: cannot read the canvas back: ") + SDL_GetError());
    return false;
  }
  // The target holds premultiplied colour; pictures keep straight colour.
  for (int y = 0; y < height_; ++y) {
    Rgba8* row = out.View().Row(y);
    for (int x = 0; x < width_; ++x) {
      Rgba8& p = row[x];
      if (p.a == 255 || p.a == 0) continue;
      p.r = static_cast<uint8_t>(std::min(255, (p.r * 255 + p.a / 2) / p.a));
      p.g = static_cast<uint8_t>(std::min(255, (p.g * 255 + p.a / 2) / p.a));
      p.b = static_cast<uint8_t>(std::min(255, (p.b * 255 + p.a / 2) / p.a));
    }
  }
  return true;
}

}  // namespace eng
