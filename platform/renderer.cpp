/*
 * Draws textures and rectangles through an SDL renderer that targets either a window or a surface
 * in memory. Draw passes its texture to Upload, which keeps an SDL copy per texture id and
 * refreshes the part that changed since the version it last saw. The cache holds weak references,
 * and Present sweeps out entries whose texture has gone. Pixels come back through ReadCanvas, or
 * through a BeginOffscreen and EndOffscreen pair that redirects drawing for a while.
 */
#include "platform/renderer.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/log.h"

namespace eng {
namespace {

uint8_t Byte(float v) { return Rgba8::ToByte(v); }

Image ReadRenderer(SDL_Renderer* r, int w, int h) {
  Image out(w, h);
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is the layout
  // Upload sends too.
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Pitch()) != 0)
    Log::Error(std::string("cannot read the drawn picture back: ") + SDL_GetError());
  return out;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->width_ = width;
  r->height_ = height;
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r->surface_) {
    Log::Error(std::string("cannot make the headless picture: ") + SDL_GetError());
    return nullptr;
  }
  // The renderer draws straight into surface_, so the surface has to outlive it; ReadCanvas relies
  // on this to read the pixels directly.
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    Log::Error(std::string("cannot start the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  Graphics::SetBackendName("SDL software");
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, int canvas_width, int canvas_height,
                                                    bool accelerated) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->width_ = canvas_width;
  r->height_ = canvas_height;
  Uint32 flags = accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
  r->renderer_ = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
  // A refused accelerated renderer is retried in software before the window is given up.
  if (!r->renderer_ && accelerated) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    Log::Error(std::string("cannot start a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  // The reference canvas, letterboxed into whatever size the window has.
  SDL_RenderSetLogicalSize(r->renderer_, canvas_width, canvas_height);
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->renderer_, &info) == 0) Graphics::SetBackendName(std::string("SDL ") + info.name);
  return r;
}

Renderer::~Renderer() {
  // Textures belong to their renderer, and destroying it frees them, so they go first. The surface
  // goes last because the software renderer draws into it.
  for (auto& [id, c] : cache_)
    if (c.sdl) SDL_DestroyTexture(c.sdl);
  if (offscreen_) SDL_DestroyTexture(offscreen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderClear(renderer_);
}

SDL_Texture* Renderer::Upload(const TexturePtr& texture) {
  // operator[] adds an empty entry for a new id, which is why a failed creation below erases it
  // again.
  Cached& c = cache_[texture->Id()];
  const Image& px = texture->Pixels();
  // An SDL texture cannot be resized, so a change of size means a new one and a full upload.
  if (c.sdl && (c.width != px.Width() || c.height != px.Height())) {
    SDL_DestroyTexture(c.sdl);
    c.sdl = nullptr;
  }
  if (!c.sdl) {
    c.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.Width(), px.Height());
    if (!c.sdl) {
      cache_.erase(texture->Id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.sdl, SDL_ScaleModeLinear);
    c.texture = texture;
    c.width = px.Width();
    c.height = px.Height();
    // Version 0 marks a copy with nothing uploaded yet, and makes the next step take the full
    // bounds.
    c.version = 0;
  }
  IntRect changed = c.version == 0 ? px.Bounds() : texture->ChangedSince(c.version);
  if (!changed.Empty()) {
    SDL_Rect area{changed.x, changed.y, changed.w, changed.h};
    // Points at the first changed pixel while keeping the full row pitch: x 2, y 3 with a pitch of
    // 256 starts at byte 3 * 256 + 2 * 4 = 776.
    SDL_UpdateTexture(c.sdl, &area, px.Data() + changed.y * px.Pitch() + changed.x * 4, px.Pitch());
    uploaded_bytes_ += static_cast<size_t>(changed.w) * changed.h * 4;
  }
  c.version = texture->Version();
  return c.sdl;
}

void Renderer::Draw(const TexturePtr& texture, IntRect from, Rect to, Color tint, float degrees, Vec2 pivot,
                    bool flip_x, bool flip_y) {
  if (!texture || texture->Pixels().Empty() || to.w <= 0 || to.h <= 0 || tint.a <= 0) return;
  SDL_Texture* t = Upload(texture);
  if (!t) return;
  // The tint is state on the shared SDL copy, so it is set again for each draw; otherwise the
  // previous draw's tint would carry over.
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Byte(tint.a));
  SDL_Rect src{from.x, from.y, from.w, from.h};
  SDL_FRect dst{to.x, to.y, to.w, to.h};
  int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
  // Without a turn or a mirror the pivot has no effect, so the plain copy is enough.
  if (degrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, &src, &dst);
  } else {
    SDL_FPoint centre{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, degrees, &centre, static_cast<SDL_RendererFlip>(flip));
  }
}

void Renderer::FillRect(Rect to, Color color) {
  if (color.a <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_FRect r{to.x, to.y, to.w, to.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void Renderer::SetClip(const IntRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::Present() {
  SDL_RenderPresent(renderer_);
  ForgetDeadTextures();
}

void Renderer::ForgetDeadTextures() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Expiry of the weak reference is the sole sign that a texture is gone; erase returns the next
    // entry, so the loop advances in just one branch.
    if (it->second.texture.expired()) {
      SDL_DestroyTexture(it->second.sdl);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

Image Renderer::ReadCanvas() {
  if (surface_) {
    // SDL may still hold queued draws, which must reach the surface before its memory is read.
    SDL_RenderFlush(renderer_);
    Image out(width_, height_);
    // Copied row by row, because the surface's pitch may be wider than width * 4.
    for (int y = 0; y < height_; ++y)
      std::memcpy(out.View().Row(y), static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<size_t>(width_) * 4);
    return out;
  }
  return ReadRenderer(renderer_, width_, height_);
}

bool Renderer::BeginOffscreen(int width, int height) {
  if (offscreen_) SDL_DestroyTexture(offscreen_);
  offscreen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!offscreen_ || SDL_SetRenderTarget(renderer_, offscreen_) != 0) {
    Log::Error(std::string("cannot draw offscreen: ") + SDL_GetError());
    return false;
  }
  return true;
}

Image Renderer::EndOffscreen() {
  // Without a picture begun, the result is an empty image.
  if (!offscreen_) return {};
  int w = 0, h = 0;
  SDL_QueryTexture(offscreen_, nullptr, nullptr, &w, &h);
  // Reads the current target, so it has to come before the target is set back to the canvas.
  Image out = ReadRenderer(renderer_, w, h);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(offscreen_);
  offscreen_ = nullptr;
  return out;
}

}  // namespace eng
