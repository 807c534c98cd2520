#include "platform/render/surface_window_presenter.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/worker_pool.h"

namespace eng {
namespace {

// Below this many pixels a copy into the surface runs on the calling thread alone.
constexpr long kPixelsWorthSharing = 64 * 1024;
constexpr int kBandRows = 64;

}  // namespace

std::unique_ptr<SurfaceWindowPresenter> SurfaceWindowPresenter::Create(SDL_Window* window) {
  std::unique_ptr<SurfaceWindowPresenter> p(new SurfaceWindowPresenter(window));
  int width = 0, height = 0;
  if (!p->OutputSize(width, height)) {
    Log::Error(std::string("cannot draw into the window's surface: ") + SDL_GetError());
    return nullptr;
  }
  return p;
}

bool SurfaceWindowPresenter::OutputSize(int& width, int& height) {
  // The same surface until the window's size changes; then SDL has dropped it and makes a new one.
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) {
    // Logged once per loss: the flag is cleared when a surface is obtained again.
    if (!reportedLoss_) Log::Error(std::string("the window has no surface to draw into: ") + SDL_GetError());
    reportedLoss_ = true;
    return false;
  }
  reportedLoss_ = false;
  width = surface_->w;
  height = surface_->h;
  return true;
}

bool SurfaceWindowPresenter::Ready(const Fit& fit, bool again, bool& whole) {
  const bool same =
      surface_ == filled_ && surface_->w == filledWidth_ && surface_->h == filledHeight_ && fit.box == filledBox_;
  if (same && !again) return true;
  // A surface's pixels are the window's only copy of the picture: anything it may have lost is filled again.
  const SDL_PixelFormat* format = surface_->format;
  swizzles_ = PixelSwizzle::OrderFor(format->BytesPerPixel, format->Rmask, format->Gmask, format->Bmask, order_);
  filled_ = surface_;
  filledWidth_ = surface_->w;
  filledHeight_ = surface_->h;
  filledBox_ = fit.box;
  whole = true;
  return true;
}

// On false the callers return without Finish, so a failed lock is not followed by an unlock.
bool SurfaceWindowPresenter::Begin(const Fit& fit, bool whole) {
  if (whole) FillBars(fit);
  return !SDL_MUSTLOCK(surface_) || SDL_LockSurface(surface_) == 0;
}

void SurfaceWindowPresenter::Finish(const std::vector<IntRect>& rects, const Fit& fit, bool whole) {
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // Picture pixels are shifted by the letterbox's corner: with the box at (0, 60), {10, 20, 30,
  // 40} is sent as {10, 80, 30, 40}.
  std::vector<SDL_Rect> sent;
  sent.reserve(rects.size());
  for (const IntRect& r : rects)
    if (!r.Empty()) sent.push_back({fit.box.x + r.x, fit.box.y + r.y, r.w, r.h});
  if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
}

void SurfaceWindowPresenter::Send(ConstPixelView picture, const std::vector<IntRect>& rects, const Fit& fit, bool whole,
                                  WorkerPool& pool) {
  if (!Begin(fit, whole)) return;
  std::vector<IntRect> bands;
  long pixels = 0;
  for (const IntRect& r : rects) {
    const IntRect area = r.Intersect(picture.Bounds());
    pixels += static_cast<long>(area.w) * area.h;
    for (int y = area.y; y < area.Bottom(); y += kBandRows)
      bands.push_back({area.x, y, area.w, std::min(kBandRows, area.Bottom() - y)});
  }
  if (pixels < kPixelsWorthSharing) {
    for (const IntRect& band : bands) Copy(picture, band, fit);
  } else {
    pool.Run(static_cast<int>(bands.size()), [&](int b) { Copy(picture, bands[b], fit); });
  }
  Finish(rects, fit, whole);
}

void SurfaceWindowPresenter::MakeAndSend(WindowPicture& picture, ConstPixelView canvas,
                                         const std::vector<IntRect>& rects, const Fit& fit, bool whole,
                                         WorkerPool& pool) {
  if (!swizzles_) return WindowPresenter::MakeAndSend(picture, canvas, rects, fit, whole, pool);
  if (!Begin(fit, whole)) return;
  // Each band is made straight into the surface as RGBA and put in the surface's order while it is warm.
  const PixelView box = Box(fit);
  picture.UpdateInto(canvas, rects, pool, box, [&](IntRect band) {
    for (int y = band.y; y < band.Bottom(); ++y) {
      Rgba8* row = box.Row(y) + band.x;
      // Source and target are the same pixels, so a row must be converted exactly once after it is
      // made; a second pass would reorder it again.
      PixelSwizzle::Row(row, band.w, order_, reinterpret_cast<uint32_t*>(row));
    }
  });
  Finish(rects, fit, whole);
}

PixelView SurfaceWindowPresenter::Box(const Fit& fit) const {
  const IntRect onSurface = fit.box.Intersect({0, 0, surface_->w, surface_->h});
  if (onSurface.Empty() || surface_->format->BytesPerPixel != 4) return {};
  auto* corner = static_cast<uint8_t*>(surface_->pixels) + static_cast<long>(onSurface.y) * surface_->pitch +
                 static_cast<long>(onSurface.x) * 4;
  // The surface's pitch goes with the view because its rows may be longer than the width times 4.
  return {corner, onSurface.w, onSurface.h, surface_->pitch};
}

void SurfaceWindowPresenter::Copy(ConstPixelView picture, IntRect area, const Fit& fit) const {
  const IntRect onSurface =
      IntRect{fit.box.x + area.x, fit.box.y + area.y, area.w, area.h}.Intersect({0, 0, surface_->w, surface_->h});
  if (onSurface.Empty()) return;
  const ConstPixelView from = picture.Sub({onSurface.x - fit.box.x, onSurface.y - fit.box.y, onSurface.w, onSurface.h});
  auto* to = static_cast<uint8_t*>(surface_->pixels) + static_cast<long>(onSurface.y) * surface_->pitch +
             static_cast<long>(onSurface.x) * surface_->format->BytesPerPixel;
  if (!swizzles_) {
    // An unusual format (16 bits a pixel, say): SDL converts it.
    SDL_ConvertPixels(from.width, from.height, SDL_PIXELFORMAT_RGBA32, from.data, from.pitch, surface_->format->format,
                      to, surface_->pitch);
    return;
  }
  for (int y = 0; y < from.height; ++y)
    PixelSwizzle::Row(from.Row(y), from.width, order_,
                      reinterpret_cast<uint32_t*>(to + static_cast<long>(y) * surface_->pitch));
}

void SurfaceWindowPresenter::FillBars(const Fit& fit) {
  const Uint32 black = SDL_MapRGB(surface_->format, 0, 0, 0);
  const IntRect b = fit.box;
  const int w = surface_->w, h = surface_->h;
  // On an 800 x 600 surface with the box {0, 75, 800, 450}, rows 0 to 74 and 525 to 599 are
  // filled, and the side bars have no width and are skipped.
  const SDL_Rect bars[] = {{0, 0, w, std::max(0, b.y)},
                           {0, b.Bottom(), w, std::max(0, h - b.Bottom())},
                           {0, b.y, std::max(0, b.x), b.h},
                           {b.Right(), b.y, std::max(0, w - b.Right()), b.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface_, &bar, black);
}

}  // namespace eng
