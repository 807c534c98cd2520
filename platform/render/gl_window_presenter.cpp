/*
 * Shows a picture in a window by way of one static texture that lives as long as the picture size
 * stays the same. Ready makes or keeps that texture and has to return true before Send, which uses
 * it unchecked. Send uploads just the given rectangles, so the rest of the texture still holds
 * what earlier calls sent.
 */
#include "platform/render/gl_window_presenter.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace eng {

std::unique_ptr<GlWindowPresenter> GlWindowPresenter::Create(SDL_Window* window) {
  std::unique_ptr<GlWindowPresenter> p(new GlWindowPresenter());
  p->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!p->renderer_) {
    Log::Error(std::string("cannot start a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return p;
}

// The texture belongs to the renderer, and destroying a renderer frees its textures too, so the
// texture has to go first.
GlWindowPresenter::~GlWindowPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string GlWindowPresenter::Name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "SDL's renderer";
  return std::string("SDL ") + info.name;
}

bool GlWindowPresenter::OutputSize(int& width, int& height) {
  return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
}

// Sets `whole` only when a texture was newly made, because it holds no picture yet; otherwise
// `whole` stays as the caller set it. After a failure the texture is null, so the next call tries
// again.
bool GlWindowPresenter::Ready(const Fit& fit, bool, bool& whole) {
  if (texture_ && fit.pictureW == textureWidth_ && fit.pictureH == textureHeight_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  // Static: the renderer keeps no copy of its own of a texture it is only sent rectangles of.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, fit.pictureW, fit.pictureH);
  textureWidth_ = texture_ ? fit.pictureW : 0;
  textureHeight_ = texture_ ? fit.pictureH : 0;
  if (!texture_) {
    Log::Error(std::string("cannot make the window's picture: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  // A picture made at the letterbox's size is copied pixel for pixel; the canvas itself is scaled smoothly.
  SDL_SetTextureScaleMode(texture_, fit.ownPicture ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  whole = true;
  return true;
}

void GlWindowPresenter::Send(ConstPixelView picture, const std::vector<IntRect>& rects, const Fit& fit, bool,
                             WorkerPool&) {
  for (const IntRect& r : rects) {
    const ConstPixelView part = picture.Sub(r);
    if (part.width == 0) continue;
    SDL_Rect area{r.x, r.y, part.width, part.height};
    SDL_UpdateTexture(texture_, &area, part.data, part.pitch);
  }
  // The back buffer's contents are not kept after a present, so every call clears it all; the
  // black left around the box forms the letterbox bars.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{fit.box.x, fit.box.y, fit.box.w, fit.box.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

}  // namespace eng
