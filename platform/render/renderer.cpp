#include "platform/render/renderer.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/services/device_info.h"
#include "platform/render/frame_blend.h"
#include "platform/render/graphics.h"
#include "platform/render/letterbox.h"
#include "platform/base/log.h"

namespace eng {
namespace {

// The whole pixels whose centres lie inside [start, start + size).
std::pair<int, int> CoveredPixels(float start, float size) {
  return {static_cast<int>(std::ceil(start - 0.5f)), static_cast<int>(std::ceil(start + size - 0.5f))};
}

IntRect Covered(Rect r) {
  auto [x0, x1] = CoveredPixels(r.x, r.w);
  auto [y0, y1] = CoveredPixels(r.y, r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->canvas_ = Image(width, height);
  r->clip_ = r->canvas_.Bounds();
  DeviceInfo::SetGraphicsInterfaceName("CPU");
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, int canvas_width, int canvas_height,
                                                    bool accelerated) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->canvas_ = Image(canvas_width, canvas_height);
  r->clip_ = r->canvas_.Bounds();
  Uint32 flags = accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
  r->window_renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (!r->window_renderer_ && accelerated) r->window_renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->window_renderer_) {
    Log::Error(std::string("cannot start a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  r->frame_texture_ = SDL_CreateTexture(r->window_renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        canvas_width, canvas_height);
  if (!r->frame_texture_) {
    Log::Error(std::string("cannot make the window's picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(r->frame_texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(r->frame_texture_, SDL_ScaleModeLinear);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->window_renderer_, &info) == 0)
    DeviceInfo::SetGraphicsInterfaceName(std::string("CPU, shown through SDL ") + info.name);
  return r;
}

Renderer::~Renderer() {
  if (frame_texture_) SDL_DestroyTexture(frame_texture_);
  if (window_renderer_) SDL_DestroyRenderer(window_renderer_);
}

void Renderer::Clear(Color color) {
  // A new frame on the canvas: copies the last frame did not use go.
  if (!offscreen_active_) {
    copies_.EndFrame();
    frame_began_ = std::chrono::steady_clock::now();
  }
  Target().Fill(Rgba8::From(color));
}

void Renderer::Draw(const TexturePtr& texture, IntRect from, Rect to, Color tint, float degrees, Vec2 pivot,
                    bool flip_x, bool flip_y) {
  if (!texture || texture->Pixels().Empty() || !(to.w > 0) || !(to.h > 0)) return;
  Rgba8 t = Rgba8::From(tint);
  from = from.Intersect(texture->Pixels().Bounds());
  if (t.a == 0 || from.Empty()) return;
  float turn = std::fmod(degrees, 360.f);
  if (turn == 0) {
    IntRect px = Covered(to);
    if (px.Empty() || px.Intersect(clip_).Empty()) return;
    // At its own size a texture is drawn straight from its pixels.
    if (px.w == from.w && px.h == from.h && !flip_x && !flip_y) {
      FrameBlend::CopyStraight(Target().View(), texture->Pixels().View().Sub(from), px.x, px.y, t, clip_);
      return;
    }
    const ScaledCopy& copy = copies_.Get(texture, from, px.w, px.h, flip_x, flip_y);
    FrameBlend::Copy(Target().View(), copy, px.x, px.y, t, clip_);
    return;
  }
  int w = std::max(1, static_cast<int>(std::lround(to.w))), h = std::max(1, static_cast<int>(std::lround(to.h)));
  const ScaledCopy& copy = copies_.Get(texture, from, w, h, flip_x, flip_y);
  FrameBlend::CopyTurned(Target().View(), copy, to, pivot, turn, t, clip_);
}

void Renderer::FillRect(Rect to, Color color) {
  if (!(to.w > 0) || !(to.h > 0)) return;
  FrameBlend::Fill(Target().View(), Covered(to).Intersect(clip_), Rgba8::From(color));
}

void Renderer::SetClip(const IntRect* clip) {
  clip_ = clip ? clip->Intersect(Target().Bounds()) : Target().Bounds();
}

void Renderer::Present() {
  if (!window_renderer_) return;
  // Only the rows that changed since the last frame go to the window's texture.
  const IntRect changed = changed_rows_.Update(canvas_);
  if (!changed.Empty()) {
    SDL_Rect rows{changed.x, changed.y, changed.w, changed.h};
    SDL_UpdateTexture(frame_texture_, &rows, canvas_.Data() + static_cast<size_t>(changed.y) * canvas_.Pitch(),
                      canvas_.Pitch());
  }
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(window_renderer_, &out_w, &out_h);
  IntRect box = Letterbox::Fit(out_w, out_h, canvas_.Width(), canvas_.Height());
  SDL_SetRenderDrawColor(window_renderer_, 0, 0, 0, 255);
  SDL_RenderClear(window_renderer_);
  SDL_Rect dst{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(window_renderer_, frame_texture_, nullptr, &dst);
  SDL_RenderPresent(window_renderer_);
  last_frame_.draw_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_began_).count();
  last_frame_.pixels = static_cast<long>(canvas_.Width()) * canvas_.Height();
}

bool Renderer::BeginOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("cannot draw offscreen: no size");
    return false;
  }
  offscreen_.Reinitialize(width, height);
  offscreen_active_ = true;
  clip_ = offscreen_.Bounds();
  return true;
}

Image Renderer::EndOffscreen() {
  if (!offscreen_active_) return {};
  offscreen_active_ = false;
  clip_ = canvas_.Bounds();
  Image out = std::move(offscreen_);
  offscreen_ = Image();
  return out;
}

}  // namespace eng
