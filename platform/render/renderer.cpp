#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/log.h"
#include "platform/base/worker_pool.h"
#include "platform/render/blend_kernels.h"
#include "platform/render/frame_blend.h"
#include "platform/render/frame_diff.h"
#include "platform/render/gpu_compositor.h"
#include "platform/render/opaque_cover.h"
#include "platform/render/row_resampler.h"
#include "platform/services/device_info.h"

namespace eng {
namespace {

// Below this many pixels a frame's changes are drawn on the calling thread alone.
constexpr long kPixelsWorthSharing = 64 * 1024;

// The whole pixels whose centres lie inside [start, start + size).
std::pair<int, int> CoveredPixels(float start, float size) {
  return {static_cast<int>(std::ceil(start - 0.5f)), static_cast<int>(std::ceil(start + size - 0.5f))};
}

IntRect Covered(Rect r) {
  // Far outside any canvas: nothing (keeps the integer conversion in range).
  if (!(std::fabs(r.x) < 1e8f && std::fabs(r.y) < 1e8f && r.w < 1e8f && r.h < 1e8f)) return {};
  auto [x0, x1] = CoveredPixels(r.x, r.w);
  auto [y0, y1] = CoveredPixels(r.y, r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

using Ms = std::chrono::duration<double, std::milli>;

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->width_ = width;
  r->height_ = height;
  r->clip_ = {0, 0, width, height};
  r->pool_ = &WorkerPool::Shared();
  DeviceInfo::SetGraphicsInterfaceName("CPU");
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(std::unique_ptr<WindowPresenter> presenter, int canvasWidth,
                                                    int canvasHeight) {
  if (!presenter) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer());
  r->width_ = canvasWidth;
  r->height_ = canvasHeight;
  r->clip_ = {0, 0, canvasWidth, canvasHeight};
  r->pool_ = &WorkerPool::Shared();
  DeviceInfo::SetGraphicsInterfaceName("CPU, shown through " + presenter->Name());
  r->presenter_ = std::move(presenter);
  r->toUpload_.Reset(canvasWidth, canvasHeight);
  r->toUpload_.AddAll();
  return r;
}

Renderer::~Renderer() = default;

void Renderer::Clear(Color color) {
  if (offscreenActive_) {
    offscreen_.Fill(Rgba8::From(color));
    return;
  }
  // The last frame is drawn before it is left, so the canvas always shows a whole frame (before the first one
  // there is nothing to keep).
  if (!canvas_.Empty()) Flush();
  frame_.clear();
  sequences_.clear();
  drawer_ = nullptr;
  background_ = Rgba8::From(color);
  flushed_ = false;
  frameBegan_ = std::chrono::steady_clock::now();
}

void Renderer::SetDrawer(const void* drawer) { drawer_ = drawer; }

void Renderer::Draw(const TexturePtr& texture, IntRect from, Rect to, Color tint, float degrees, Vec2 pivot, bool flipX,
                    bool flipY) {
  if (!texture || texture->Width() == 0 || texture->Height() == 0 || !(to.w > 0) || !(to.h > 0)) return;
  DrawCommand d;
  d.tint = Rgba8::From(tint);
  d.from = from.Intersect({0, 0, texture->Width(), texture->Height()});
  if (d.tint.a == 0 || d.from.Empty()) return;
  d.texture = texture;
  d.texture_id = texture->Id();
  d.to = to;
  d.clip = clip_;
  d.flipX = flipX;
  d.flipY = flipY;
  const float turn = std::fmod(degrees, 360.f);
  if (turn == 0) {
    d.at = Covered(to);
    d.bounds = d.at.Intersect(clip_);
    if (d.bounds.Empty()) return;
    // At its own size a texture is drawn straight from its pixels.
    if (d.at.w == d.from.w && d.at.h == d.from.h && !flipX && !flipY) {
      d.kind = DrawCommand::Kind::CopyStraight;
    } else if (Rgba8 c; (!gpu_ || offscreenActive_) && texture->OneColour(d.from, c)) {
      // A plain colour stretched (a backdrop, a bar) needs no copy of its own. The GPU stretches it as cheaply
      // as a picture, and asking would decode pictures whose pixels live on the GPU now.
      d.kind = DrawCommand::Kind::Solid;
      d.solid = {BlendKernels::Mul(c.r, c.a), BlendKernels::Mul(c.g, c.a), BlendKernels::Mul(c.b, c.a), c.a};
    } else {
      d.kind = DrawCommand::Kind::Copy;
      d.copy_w = d.at.w;
      d.copy_h = d.at.h;
      // Only the part inside the clip is resized.
      d.window = {d.bounds.x - d.at.x, d.bounds.y - d.at.y, d.bounds.w, d.bounds.h};
    }
  } else {
    if (!(std::fabs(to.w) < 1e6f && std::fabs(to.h) < 1e6f)) return;
    d.kind = DrawCommand::Kind::CopyTurned;
    d.degrees = turn;
    d.pivot = pivot;
    d.copy_w = std::max(1, static_cast<int>(std::lround(to.w)));
    d.copy_h = std::max(1, static_cast<int>(std::lround(to.h)));
    d.bounds = FrameBlend::TurnedBounds(to, pivot, turn).Intersect(clip_);
    if (d.bounds.Empty()) return;
  }
  Add(std::move(d));
}

void Renderer::FillRect(Rect to, Color color) {
  if (!(to.w > 0) || !(to.h > 0)) return;
  DrawCommand d;
  d.kind = DrawCommand::Kind::Fill;
  d.to = to;
  d.at = Covered(to);
  d.tint = Rgba8::From(color);
  d.clip = clip_;
  d.bounds = d.at.Intersect(clip_);
  if (d.bounds.Empty() || d.tint.a == 0) return;
  Add(std::move(d));
}

void Renderer::Add(DrawCommand d) {
  if (!offscreenActive_) {
    d.drawer = drawer_;
    d.sequence = sequences_[drawer_]++;
  }
  // The GPU resizes and turns pictures itself: only offscreen draws, drawn on the CPU, need copies there.
  const bool copies = !gpu_ || offscreenActive_;
  if (copies && ((d.kind == DrawCommand::Kind::Copy && (offscreenActive_ || !DrawsWithoutCopy(d))) ||
                 d.kind == DrawCommand::Kind::CopyTurned)) {
    // Offscreen draws need their copy now; the canvas's are resampled together when the frame is drawn.
    d.copy = offscreenActive_ ? &copies_.Get(d.texture, d.from, d.copy_w, d.copy_h, d.flipX, d.flipY, d.window)
                              : &copies_.Prepare(d.texture, d.from, d.copy_w, d.copy_h, d.flipX, d.flipY, d.window);
  }
  if (offscreenActive_) {
    Execute(d, offscreen_.View(), d.clip);
    return;
  }
  frame_.push_back(std::move(d));
  flushed_ = false;
}

bool Renderer::DrawsWithoutCopy(const DrawCommand& d) const {
  // A large copy bigger than its picture (a zoomed layer) would cost more memory than the picture itself:
  // such a picture is drawn from its own pixels. Small ones keep their copies, which are cheap to keep.
  constexpr long kLargeCopy = 1 << 20;
  const long kept = static_cast<long>(d.window.w) * d.window.h;
  if (kept > kLargeCopy && kept > static_cast<long>(d.from.w) * d.from.h) return true;
  // A picture whose size or shown part changed since the last frame (a zoom, a picture sliding over the edge)
  // is drawn from its texture: a copy made now would serve this frame alone. Once it keeps still it gets one.
  auto it = askedAt_.find({d.drawer, d.sequence});
  if (it == askedAt_.end()) return false;
  const DrawCommand& old = asked_[it->second];
  if (old.texture_id != d.texture_id) return false;
  const bool sameCopy = old.kind == DrawCommand::Kind::Copy && old.from == d.from && old.copy_w == d.copy_w &&
                        old.copy_h == d.copy_h && old.window == d.window && old.flipX == d.flipX &&
                        old.flipY == d.flipY;
  return !sameCopy && !copies_.Holds(d.texture, d.from, d.copy_w, d.copy_h, d.flipX, d.flipY, d.window);
}

void Renderer::Execute(const DrawCommand& d, PixelView dst, IntRect clip) const {
  switch (d.kind) {
    case DrawCommand::Kind::CopyStraight:
      FrameBlend::CopyStraight(dst, d.texture->Pixels().View().Sub(d.from), d.at.x, d.at.y, d.tint, clip);
      break;
    case DrawCommand::Kind::Copy:
      if (d.copy) {
        FrameBlend::Copy(dst, *d.copy, d.at.x + d.window.x, d.at.y + d.window.y, d.tint, clip);
      } else {
        const IntRect area = d.bounds.Intersect(clip);
        resampled_ += static_cast<long>(area.w) * area.h;
        RowResampler::Draw(dst, d.texture->Pixels().View(), d.from, d.copy_w, d.copy_h, d.flipX, d.flipY, d.window,
                           d.at.x, d.at.y, d.tint, clip);
      }
      break;
    case DrawCommand::Kind::CopyTurned:
      FrameBlend::CopyTurned(dst, *d.copy, d.to, d.pivot, d.degrees, d.tint, clip);
      break;
    case DrawCommand::Kind::Fill:
      FrameBlend::Fill(dst, d.at.Intersect(clip), d.tint);
      break;
    case DrawCommand::Kind::Solid:
      FrameBlend::Solid(dst, d.at.Intersect(clip), d.solid, d.tint);
      break;
  }
}

void Renderer::SetClip(const IntRect* clip) { clip_ = clip ? clip->Intersect(TargetBounds()) : TargetBounds(); }

void Renderer::EnsureCanvas() {
  if (!canvas_.Empty()) return;
  // Not cleared: the first frame drawn on it is drawn in full (a renderer looked at before any frame shows
  // its transparent background).
  canvas_.Reinitialize(width_, height_, false);
  redrawAll_ = true;
  flushed_ = false;
}

std::vector<TexturePtr> Renderer::UndecodedPictures() const {
  std::vector<TexturePtr> pictures;
  for (const DrawCommand& d : frame_)
    if (d.texture && !d.texture->IsDecoded() &&
        std::find(pictures.begin(), pictures.end(), d.texture) == pictures.end())
      pictures.push_back(d.texture);
  return pictures;
}

const Image& Renderer::Canvas() {
  Flush();
  if (gpu_ && canvasBehindGpu_) {
    canvasBehindGpu_ = !gpu_->ReadBack(frame_, background_, canvas_);
  }
  return canvas_;
}

void Renderer::Flush() {
  if (gpu_) {
    FlushOnGpu();
    return;
  }
  EnsureCanvas();
  if (flushed_) return;
  flushed_ = true;
  std::vector<Texture*> settled = SettledPictures();
  // Copies the last frame drew and this one does not go before any picture is decoded or copy made: a
  // zoom would otherwise hold two sets at once, or a set and the pictures it was made from.
  KeepCopiesInUse();
  // Pictures drawn without a copy are decoded for the whole frame at once, on every core; those drawn
  // through copies are decoded as their copies are made.
  std::vector<Texture*> to_decode;
  for (const DrawCommand& d : frame_)
    if (d.texture && !d.copy && !d.texture->IsDecoded() &&
        std::find(to_decode.begin(), to_decode.end(), d.texture.get()) == to_decode.end())
      to_decode.push_back(d.texture.get());
  if (!to_decode.empty()) copies_.FreeSpares();
  for (const Texture* t : to_decode) released_.erase(t->Id());
  pool_->Run(static_cast<int>(to_decode.size()), [&](int i) { to_decode[i]->DecodeForDrawing(); });
  std::vector<DrawCommand> asked = frame_;
  DrawMovingLayersAsOne(settled);
  asked_ = std::move(asked);
  copies_.RefreshPending(*pool_, settled);
  ReleaseSettledPictures(settled);
  const std::vector<IntRect> rects = ChangedRects();
  resampled_ = 0;
  const int below = rects.empty() ? 0 : KeepSettledLayers();
  DrawRects(canvas_, frame_, rects, true, below);
  lastFrame_.resampled = resampled_;
  if (checkRedraws_) CompareWithFullRedraw();
  long pixels = 0;
  for (const IntRect& r : rects) {
    pixels += static_cast<long>(r.w) * r.h;
    if (presenter_) toUpload_.Add(r);
  }
  lastFrame_.pixels = pixels;
  KeepDrawn();
  lastFrame_.draw_ms = Ms(std::chrono::steady_clock::now() - frameBegan_).count();
}

std::vector<IntRect> Renderer::ChangedRects() {
  for (DrawCommand& d : frame_) d.texture_version = d.texture ? d.texture->Version() : 0;
  DirtyRegion dirty;
  dirty.Reset(width_, height_);
  if (redrawAll_ || alwaysRedrawAll_ || !(background_ == drawnBackground_)) dirty.AddAll();
  else FrameDiff::Compare(drawn_, drawnAt_, frame_, dirty);
  return dirty.Rects();
}

void Renderer::KeepDrawn() {
  drawn_ = frame_;
  for (DrawCommand& d : drawn_) {
    d.texture = nullptr;
    d.copy = nullptr;
  }
  drawnAt_ = FrameDiff::Index(drawn_);
  for (DrawCommand& d : asked_) {
    d.texture = nullptr;
    d.copy = nullptr;
  }
  askedAt_ = FrameDiff::Index(asked_);
  drawnBackground_ = background_;
  redrawAll_ = false;
}

void Renderer::DrawMovingLayersAsOne(std::vector<Texture*>& settled) {
  // A draw moved when it looks otherwise than its counterpart of the last frame (a new one did not).
  auto moved = [this](const DrawCommand& d) {
    auto it = askedAt_.find({d.drawer, d.sequence});
    return it != askedAt_.end() && !asked_[it->second].SameLook(d);
  };
  const MovingLayers::Run run = moving_.Find(frame_, moved, *pool_);
  if (run.count == 0) return;
  // The layers keep their pixels while they move, to be composed again without decoding them.
  for (size_t i = run.first; i < run.first + run.count; ++i) {
    std::erase(settled, frame_[i].texture.get());
    movedAt_[frame_[i].texture_id] = flushes_;
  }
  DrawCommand d;
  d.kind = DrawCommand::Kind::Copy;
  d.drawer = &moving_;
  d.texture = run.picture;
  d.texture_id = run.picture->Id();
  d.from = {0, 0, run.picture->Width(), run.picture->Height()};
  d.to = run.to;
  d.tint = {255, 255, 255, 255};
  d.clip = run.clip;
  d.at = Covered(run.to);
  d.bounds = d.at.Intersect(run.clip);
  d.copy_w = d.at.w;
  d.copy_h = d.at.h;
  d.window = {d.bounds.x - d.at.x, d.bounds.y - d.at.y, d.bounds.w, d.bounds.h};
  const auto first = frame_.begin() + static_cast<long>(run.first);
  frame_.erase(first, first + static_cast<long>(run.count));
  if (!d.bounds.Empty()) frame_.insert(frame_.begin() + static_cast<long>(run.first), std::move(d));
}

int Renderer::KeepSettledLayers() {
  int count = settled_.Check(frame_, background_);
  if (count == 0) {
    count = SettledLayers::WorthKeeping(frame_, drawn_);
    if (count == 0) return 0;
    Image picture;
    picture.Reinitialize(width_, height_, false);
    settled_.Start(std::move(picture), frame_, count, background_);
  }
  if (settled_.Complete()) return count;
  // An eighth of the canvas a frame, so that no one frame pays for drawing much of it.
  const std::vector<DrawCommand> under(frame_.begin(), frame_.begin() + count);
  const IntRect rows = settled_.NextRows(height_ / 8 + 1);
  DrawRects(settled_.MutablePicture(), under, {rows});
  return settled_.Complete() ? count : 0;
}

void Renderer::KeepCopiesInUse() {
  std::vector<const ScaledCopy*> inUse;
  for (const DrawCommand& d : frame_)
    if (d.copy) inUse.push_back(d.copy);
  copies_.KeepOnly(inUse);
}

void Renderer::DrawRects(Image& target, const std::vector<DrawCommand>& draws, const std::vector<IntRect>& rects,
                         bool skipHidden, int settled) const {
  if (rects.empty()) return;
  const int width = target.Width(), height = target.Height();
  // Bands of rows with about the same number of pixels to draw.
  std::vector<long> row_pixels(height + 1, 0);
  long total = 0;
  for (const IntRect& r : rects) {
    for (int y = r.y; y < r.Bottom(); ++y) row_pixels[y] += r.w;
    total += static_cast<long>(r.w) * r.h;
  }
  const int band_count = total < kPixelsWorthSharing ? 1 : std::min(height, pool_->Threads() * 4);
  std::vector<int> cuts{0};
  long sum = 0;
  for (int y = 0, next = 1; y < height && next < band_count; ++y) {
    sum += row_pixels[y];
    if (sum * band_count >= total * next) {
      cuts.push_back(y + 1);
      ++next;
    }
  }
  cuts.push_back(height);
  PixelView view = target.View();
  pool_->Run(static_cast<int>(cuts.size()) - 1, [&](int band) {
    const IntRect rows{0, cuts[band], width, cuts[band + 1] - cuts[band]};
    thread_local std::vector<OpaqueCover::Piece> pieces;
    pieces.clear();
    for (const IntRect& r : rects) {
      const IntRect area = r.Intersect(rows);
      if (area.Empty()) continue;
      if (skipHidden) OpaqueCover::Split(draws, area, pieces);
      else pieces.push_back({area, -1});
    }
    for (const OpaqueCover::Piece& piece : pieces) {
      int first = std::max(0, piece.first);
      if (first < settled) {
        target.CopyFrom(settled_.Picture().View(), piece.rect, piece.rect.x, piece.rect.y);
        first = settled;
      } else if (piece.first < 0) {
        target.Fill(piece.rect, background_);
      }
      for (size_t k = first; k < draws.size(); ++k) {
        const DrawCommand& d = draws[k];
        if (!d.bounds.Intersect(piece.rect).Empty()) Execute(d, view, d.clip.Intersect(piece.rect));
      }
    }
  });
}

void Renderer::CompareWithFullRedraw() {
  ScaledCopyCache fresh;
  std::vector<DrawCommand> draws = frame_;
  // Every resized draw from a copy, also those drawn straight from their textures.
  for (DrawCommand& d : draws)
    if (d.kind == DrawCommand::Kind::Copy || d.kind == DrawCommand::Kind::CopyTurned)
      d.copy = &fresh.Prepare(d.texture, d.from, d.copy_w, d.copy_h, d.flipX, d.flipY, d.window);
  fresh.RefreshPending(*pool_);
  Image full(canvas_.Width(), canvas_.Height());
  // Every draw over every pixel: the yardstick takes none of the shortcuts.
  DrawRects(full, draws, {full.Bounds()}, false);
  ++checked_.frames;
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < full.Height(); ++y) {
    const Rgba8* a = canvas_.View().Row(y);
    const Rgba8* b = full.View().Row(y);
    for (int x = 0; x < full.Width(); ++x)
      if (!(a[x] == b[x])) {
        if (differing++ == 0) firstX = x, firstY = y;
      }
  }
  if (differing == 0) return;
  constexpr long kReported = 10;
  if (checked_.differed++ >= kReported) return;
  const Rgba8 drawn = canvas_.At(firstX, firstY), wanted = full.At(firstX, firstY);
  char line[256];
  std::snprintf(
      line, sizeof line,
      "redraw check: frame %ld differs from a full redraw in %ld pixels, first at (%d, %d): drawn %d,%d,%d,%d, "
      "full %d,%d,%d,%d",
      checked_.frames, differing, firstX, firstY, drawn.r, drawn.g, drawn.b, drawn.a, wanted.r, wanted.g, wanted.b,
      wanted.a);
  Log::Error(line);
}

std::vector<Texture*> Renderer::SettledPictures() {
  // A picture given back and decoded again by someone reading it (not by a renderer, this one or a
  // screenshot's) keeps its pixels from then on.
  std::erase_if(released_, [](const auto& entry) {
    TexturePtr t = entry.second.lock();
    if (t && t->IsDecoded() && !t->DecodedForDrawing()) t->KeepPixels();
    return !t || t->IsDecoded();
  });
  // The full redraw of the redraw check decodes every picture again: they stay.
  std::vector<Texture*> settled;
  if (checkRedraws_) return settled;
  ++flushes_;
  // The layers of a character that moved a moment ago (bouncing, stopping and bouncing again) keep their
  // pixels a little longer: they would otherwise be decoded again on each move.
  constexpr long kStillFrames = 30;
  std::erase_if(movedAt_, [&](const auto& entry) { return entry.second + kStillFrames < flushes_; });
  std::vector<const Texture*> direct;
  for (const DrawCommand& d : frame_)
    if (d.texture && !d.copy) direct.push_back(d.texture.get());
  for (const DrawCommand& d : frame_) {
    Texture* t = d.texture.get();
    if (!t || !d.copy || !t->CanRelease() || movedAt_.count(t->Id())) continue;
    if (std::find(direct.begin(), direct.end(), t) != direct.end()) continue;
    if (std::find(settled.begin(), settled.end(), t) == settled.end()) settled.push_back(t);
  }
  return settled;
}

void Renderer::ReleaseSettledPictures(const std::vector<Texture*>& settled) {
  // A picture shown only through its copies is needed no more once they are made.
  for (Texture* t : settled) {
    t->ReleasePixels();
    if (!t->IsDecoded() && !released_.count(t->Id())) released_.emplace(t->Id(), HeldTexture(t));
  }
}

TexturePtr Renderer::HeldTexture(const Texture* t) const {
  for (const DrawCommand& d : frame_)
    if (d.texture.get() == t) return d.texture;
  return nullptr;
}

void Renderer::Present() {
  if (gpu_) {
    Flush();
    gpu_->Present(presentRequested_);
    presentRequested_ = false;
    lastFrame_.draw_ms = Ms(std::chrono::steady_clock::now() - frameBegan_).count();
    return;
  }
  if (!presenter_) return;
  Flush();
  const std::vector<IntRect> rects = toUpload_.Rects();
  toUpload_.Reset(canvas_.Width(), canvas_.Height());
  presenter_->Present(canvas_, rects, presentRequested_, *pool_);
  presentRequested_ = false;
  lastFrame_.draw_ms = Ms(std::chrono::steady_clock::now() - frameBegan_).count();
}

bool Renderer::BeginOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("cannot draw offscreen: no size");
    return false;
  }
  offscreen_.Reinitialize(width, height);
  offscreenActive_ = true;
  clip_ = offscreen_.Bounds();
  return true;
}

Image Renderer::EndOffscreen() {
  if (!offscreenActive_) return {};
  offscreenActive_ = false;
  clip_ = {0, 0, width_, height_};
  Image out = std::move(offscreen_);
  offscreen_ = Image();
  return out;
}

}  // namespace eng
