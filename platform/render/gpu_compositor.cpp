#include "platform/render/gpu_compositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/render/blend_kernels.h"
#include "platform/render/frame_blend.h"
#include "platform/render/gpu_stretch.h"
#include "platform/render/letterbox.h"

namespace eng {
namespace {

// A turned picture's copy no frame drew for this many frames (a tool put away) gives its memory back.
constexpr uint64_t kTurnedFramesKept = 90;
// More changed rectangles than this are merged however much they leave between them.
constexpr size_t kMostRects = 4;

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
  c->width_ = canvasWidth;
  c->height_ = canvasHeight;
  c->textures_ = std::make_unique<GpuTextureCache>(c->renderer_, c->blendMode_);
  c->PrepareTarget();
  if (!c->target_) {
    error = std::string("the GPU cannot hold the window's frame: ") + SDL_GetError();
    return nullptr;
  }
  return c;
}

std::string GpuCompositor::Summary() const {
  // Frames that sent nothing up (most, once the pictures are there) would hide what a brush stroke sends.
  std::vector<size_t> bytes;
  for (size_t b : figures_.uploadsPerDrawnFrame)
    if (b > 0) bytes.push_back(b);
  std::sort(bytes.begin(), bytes.end());
  auto at = [&](double share) {
    return bytes.empty() ? size_t{0} : bytes[std::min(bytes.size() - 1, static_cast<size_t>(share * bytes.size()))];
  };
  char line[320];
  std::snprintf(line, sizeof line,
                "gpu: %ld frames, %ld drawn, %ld shown; textures sent up: %zu bytes in %zu frames, per such frame "
                "p50 %zu p90 %zu most %zu",
                figures_.frames, figures_.drawn, figures_.presented, textures_->UploadedBytes(), bytes.size(), at(0.5),
                at(0.9), bytes.empty() ? size_t{0} : bytes.back());
  return line;
}

GpuCompositor::~GpuCompositor() {
  if (textures_) Log::Info(Summary());
  for (auto& [key, entry] : turned_)
    if (entry.gpu) SDL_DestroyTexture(entry.gpu);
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

bool GpuCompositor::PrepareTarget() {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) outW = width_, outH = height_;
  // A window smaller than the canvas is composed at its own size: a software GPU fills a seventh of the
  // pixels in a 540 x 960 window. A larger one shows the canvas enlarged.
  const IntRect box = Letterbox::Fit(outW, outH, width_, height_);
  const int w = std::clamp(box.w, 1, width_), h = std::clamp(box.h, 1, height_);
  if (target_ && w == targetWidth_ && h == targetHeight_) return false;
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) {
    Log::Error(std::string("gpu: the GPU cannot hold the window's frame: ") + SDL_GetError());
    targetWidth_ = targetHeight_ = 0;
    return true;
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  targetWidth_ = w;
  targetHeight_ = h;
  return true;
}

std::vector<IntRect> GpuCompositor::MergedRects(std::vector<IntRect> rects) {
  // Every rectangle costs each draw it meets a draw call of its own; two that nearly fill the rectangle
  // around them are drawn as that one.
  auto area = [](const IntRect& r) { return static_cast<long>(r.w) * r.h; };
  for (bool merged = true; merged && rects.size() > 1;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const IntRect both = rects[i].Union(rects[j]);
        if (area(both) * 3 > (area(rects[i]) + area(rects[j])) * 4 && rects.size() <= kMostRects) continue;
        rects[i] = both;
        rects.erase(rects.begin() + static_cast<long>(j));
        merged = true;
      }
  }
  return rects;
}

IntRect GpuCompositor::Scaled(const IntRect& r) const {
  const int x0 = static_cast<int>(std::floor(r.x * scaleX_)), y0 = static_cast<int>(std::floor(r.y * scaleY_));
  const int x1 = static_cast<int>(std::ceil(r.Right() * scaleX_)),
            y1 = static_cast<int>(std::ceil(r.Bottom() * scaleY_));
  return {x0, y0, x1 - x0, y1 - y0};
}

IntRect GpuCompositor::Unscaled(const IntRect& r) const {
  const int x0 = static_cast<int>(std::floor(r.x / scaleX_)), y0 = static_cast<int>(std::floor(r.y / scaleY_));
  const int x1 = static_cast<int>(std::ceil(r.Right() / scaleX_)),
            y1 = static_cast<int>(std::ceil(r.Bottom() / scaleY_));
  return {x0, y0, x1 - x0, y1 - y0};
}

IntRect GpuCompositor::ScaledClip(const IntRect& r) const {
  // Rounded to the nearest pixel edge, so neighbouring clips neither overlap nor leave a gap.
  const int x0 = static_cast<int>(std::lround(r.x * scaleX_)), y0 = static_cast<int>(std::lround(r.y * scaleY_));
  const int x1 = static_cast<int>(std::lround(r.Right() * scaleX_));
  const int y1 = static_cast<int>(std::lround(r.Bottom() * scaleY_));
  return {x0, y0, x1 - x0, y1 - y0};
}

void GpuCompositor::DrawInto(SDL_Texture* target, int targetWidth, int targetHeight,
                             const std::vector<DrawCommand>& draws, const std::vector<IntRect>& rects,
                             Rgba8 background) {
  scaleX_ = static_cast<float>(targetWidth) / width_;
  scaleY_ = static_cast<float>(targetHeight) / height_;
  const IntRect all{0, 0, targetWidth, targetHeight};
  // Each changed rectangle in the target's pixels, and the canvas pixels whose draws reach them.
  std::vector<std::pair<IntRect, IntRect>> areas;
  for (const IntRect& r : MergedRects(rects)) {
    const IntRect area = Scaled(r).Intersect(all);
    if (!area.Empty()) areas.push_back({area, Unscaled(area)});
  }
  // Turned pictures' copies are made first: drawing into them leaves the target.
  for (const DrawCommand& d : draws)
    if (d.kind == DrawCommand::Kind::CopyTurned && d.texture)
      for (const auto& [area, reach] : areas)
        if (!d.bounds.Intersect(reach).Empty()) {
          TurnedCopy(d);
          break;
        }
  SDL_SetRenderTarget(renderer_, target);
  const Rgba8 back = Premultiplied(background);
  for (const auto& [area, reach] : areas) {
    if (!SetClip(area)) continue;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, back.a);
    const SDL_Rect whole{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(renderer_, &whole);
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blendMode_));
    for (const DrawCommand& d : draws) {
      if (d.bounds.Intersect(reach).Empty()) continue;
      if (!SetClip(ScaledClip(d.clip).Intersect(area))) continue;
      DrawOne(d);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
}

void GpuCompositor::Draw(const std::vector<DrawCommand>& draws, const std::vector<IntRect>& rects, Rgba8 background) {
  ++figures_.frames;
  if (rects.empty() || !target_) {
    textures_->EndFrame();
    return;
  }
  ++frame_;
  DrawInto(target_, targetWidth_, targetHeight_, draws, rects, background);
  textures_->EndFrame();
  ++figures_.drawn;
  figures_.uploadsPerDrawnFrame.push_back(textures_->LastFrameBytes());
  std::erase_if(turned_, [this](auto& item) {
    const bool gone = frame_ - item.second.lastFrame > kTurnedFramesKept;
    if (gone && item.second.gpu) SDL_DestroyTexture(item.second.gpu);
    return gone;
  });
  drawnSincePresent_ = true;
}

void GpuCompositor::DrawStretched(SDL_Texture* texture, int textureWidth, int textureHeight, const IntRect& from,
                                  const IntRect& at, bool flipX, bool flipY, Rgba8 tint) {
  const GpuStretch::Axis xs =
      GpuStretch::Along(from.x, from.w, textureWidth, at.x * scaleX_, at.Right() * scaleX_, flipX);
  const GpuStretch::Axis ys =
      GpuStretch::Along(from.y, from.h, textureHeight, at.y * scaleY_, at.Bottom() * scaleY_, flipY);
  const int columns = static_cast<int>(xs.at.size()), rows = static_cast<int>(ys.at.size());
  const SDL_Color colour = ColourOf(tint);
  // At most four positions along each axis.
  SDL_Vertex vertices[16];
  int indices[54];
  int vertexCount = 0, indexCount = 0;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      vertices[vertexCount++] = {{xs.at[i], ys.at[j]}, colour, {xs.coord[i], ys.coord[j]}};
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i + 1 < columns; ++i) {
      const int a = j * columns + i, b = a + 1, c = a + columns, d = c + 1;
      for (int k : {a, b, c, c, b, d}) indices[indexCount++] = k;
    }
  SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

GpuCompositor::TurnedKey GpuCompositor::KeyOf(const DrawCommand& d) const {
  // Made at the size it is drawn in the target, so its nearest pixels stay about one to one.
  const int w = std::max(1, static_cast<int>(std::lround(d.copy_w * scaleX_)));
  const int h = std::max(1, static_cast<int>(std::lround(d.copy_h * scaleY_)));
  return {d.texture->Id(), d.from.x, d.from.y, d.from.w, d.from.h, w, h, d.flipX, d.flipY};
}

SDL_Texture* GpuCompositor::TurnedCopy(const DrawCommand& d) {
  // Turned pictures are drawn as the CPU draws them: resized once to their drawn size, then each pixel
  // takes the nearest pixel of that copy.
  const TurnedKey key = KeyOf(d);
  const int copyW = std::get<5>(key), copyH = std::get<6>(key);
  TurnedEntry& entry = turned_[key];
  entry.lastFrame = frame_;
  if (entry.gpu && entry.version == d.texture->Version()) return entry.gpu;
  SDL_Texture* picture = textures_->Get(d.texture);
  if (!picture) return nullptr;
  if (!entry.gpu) {
    entry.gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, copyW, copyH);
    if (!entry.gpu) {
      turned_.erase(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.gpu, static_cast<SDL_BlendMode>(blendMode_));
    SDL_SetTextureScaleMode(entry.gpu, SDL_ScaleModeNearest);
  }
  entry.version = d.texture->Version();
  SDL_SetRenderTarget(renderer_, entry.gpu);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copied as it is, premultiplied, not blended over the clear pixels.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  const float scaleX = scaleX_, scaleY = scaleY_;
  scaleX_ = scaleY_ = 1;
  DrawStretched(picture, d.texture->Width(), d.texture->Height(), d.from, {0, 0, copyW, copyH}, d.flipX, d.flipY,
                {255, 255, 255, 255});
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  SDL_SetTextureBlendMode(picture, static_cast<SDL_BlendMode>(blendMode_));
  return entry.gpu;
}

void GpuCompositor::DrawOne(const DrawCommand& d) {
  SDL_Vertex v[4];
  const int quad[6] = {0, 1, 2, 2, 1, 3};
  const Rgba8 factors = FrameBlend::Factors(d.tint);
  if (d.kind == DrawCommand::Kind::Fill || d.kind == DrawCommand::Kind::Solid) {
    const Rgba8 colour = d.kind == DrawCommand::Kind::Fill ? Premultiplied(d.tint) : Times(d.solid, factors);
    const float x0 = d.at.x * scaleX_, y0 = d.at.y * scaleY_, x1 = d.at.Right() * scaleX_, y1 = d.at.Bottom() * scaleY_;
    const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], ColourOf(colour), {0, 0}};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, quad, 6);
    return;
  }
  if (!d.texture) return;
  const SDL_Color colour = ColourOf(factors);
  if (d.kind != DrawCommand::Kind::CopyTurned) {
    SDL_Texture* texture = textures_->Get(d.texture);
    // The covered whole pixels, as the CPU path stretches a copy over them.
    if (texture)
      DrawStretched(texture, d.texture->Width(), d.texture->Height(), d.from, d.at, d.flipX, d.flipY, factors);
    return;
  }
  auto it = turned_.find(KeyOf(d));
  if (it == turned_.end() || !it->second.gpu) return;
  // Rows grow downwards, so this turns clockwise on screen, as the CPU path turns.
  const double rad = d.degrees * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
  const double cx = d.to.x + d.pivot.x, cy = d.to.y + d.pivot.y;
  const double u[4] = {0, d.to.w, 0, d.to.w}, w[4] = {0, 0, d.to.h, d.to.h};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    const double px = u[i] - d.pivot.x, py = w[i] - d.pivot.y;
    v[i] = {
        {static_cast<float>((cx + px * c - py * s) * scaleX_), static_cast<float>((cy + px * s + py * c) * scaleY_)},
        colour,
        uv[i]};
  }
  SDL_RenderGeometry(renderer_, it->second.gpu, v, 4, quad, 6);
}

void GpuCompositor::Present(bool again) {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
  // A window given a new size shows the frame letterboxed afresh, drawn or not.
  const bool resized = outW != shownWidth_ || outH != shownHeight_;
  if (!drawnSincePresent_ && !again && !resized) return;
  drawnSincePresent_ = false;
  shownWidth_ = outW;
  shownHeight_ = outH;
  const IntRect box = Letterbox::Fit(outW, outH, width_, height_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(renderer_, target_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  ++figures_.presented;
}

bool GpuCompositor::ReadBack(const std::vector<DrawCommand>& draws, Rgba8 background, Image& out) {
  out.Reinitialize(width_, height_, false);
  // The window's frame is smaller than the canvas: the canvas is composed once more at its own size.
  SDL_Texture* full = target_;
  if (targetWidth_ != width_ || targetHeight_ != height_) {
    full = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!full) {
      Log::Error(std::string("gpu: the GPU cannot hold the canvas: ") + SDL_GetError());
      return false;
    }
    DrawInto(full, width_, height_, draws, {{0, 0, width_, height_}}, background);
    scaleX_ = static_cast<float>(targetWidth_) / width_;
    scaleY_ = static_cast<float>(targetHeight_) / height_;
  }
  SDL_SetRenderTarget(renderer_, full);
  const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.View().pitch);
  SDL_SetRenderTarget(renderer_, nullptr);
  if (full != target_) SDL_DestroyTexture(full);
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
