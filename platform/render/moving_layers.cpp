#include "platform/render/moving_layers.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/base/worker_pool.h"
#include "platform/render/frame_blend.h"
#include "platform/render/row_resampler.h"

namespace eng {
namespace {

// Runs resizing fewer pixels than this are drawn layer by layer (a button's tween, a small sprite).
constexpr long kWorthComposing = 1 << 20;
// The most pixels a composed picture has (6 MB): layers that cover more are composed smaller, which only
// softens a moving frame a little (a zoom's layers are resized again once it keeps still).
constexpr double kLargestPicture = 1.5 * (1 << 20);

float ScaleX(const DrawCommand& d) { return d.to.w / static_cast<float>(d.from.w); }
float ScaleY(const DrawCommand& d) { return d.to.h / static_cast<float>(d.from.h); }

bool Candidate(const DrawCommand& d) {
  return (d.kind == DrawCommand::Kind::Copy || d.kind == DrawCommand::Kind::CopyStraight) && d.texture && !d.flipX &&
         !d.flipY;
}

// Premultiplied pixels back to straight alpha, as the resizer reads them.
void Unpremultiply(Rgba8* p, int n) {
  for (int i = 0; i < n; ++i) {
    const int a = p[i].a;
    if (a == 255 || a == 0) continue;
    auto back = [a](uint8_t c) { return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a)); };
    p[i] = {back(p[i].r), back(p[i].g), back(p[i].b), p[i].a};
  }
}

}  // namespace

bool MovingLayers::Joins(const DrawCommand& first, const DrawCommand& d) {
  auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * std::fabs(a); };
  return Candidate(d) && d.clip == first.clip && same(ScaleX(first), ScaleX(d)) && same(ScaleY(first), ScaleY(d));
}

std::vector<MovingLayers::Layer> MovingLayers::Layers(const std::vector<DrawCommand>& frame, size_t first,
                                                      size_t count) const {
  std::vector<Layer> layers;
  const DrawCommand& f = frame[first];
  const float sx = ScaleX(f), sy = ScaleY(f);
  for (size_t i = first; i < first + count; ++i) {
    const DrawCommand& d = frame[i];
    layers.push_back(
        {d.texture_id, d.texture->Version(), d.from, {(d.to.x - f.to.x) / sx, (d.to.y - f.to.y) / sy}, d.tint});
  }
  return layers;
}

MovingLayers::Run MovingLayers::Find(const std::vector<DrawCommand>& frame,
                                     const std::function<bool(const DrawCommand&)>& moved, WorkerPool& pool) {
  Run run;
  long runPixels = 0;
  for (size_t i = 0; i < frame.size();) {
    if (!Candidate(frame[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    long pixels = 0;
    // Only layers resized straight from their pictures because they moved make a run worth it; the
    // others keep still, or keep their copies.
    for (; j < frame.size() && Joins(frame[i], frame[j]); ++j)
      if (frame[j].kind == DrawCommand::Kind::Copy && !frame[j].copy && moved(frame[j]))
        pixels += static_cast<long>(frame[j].window.w) * frame[j].window.h;
    if (j - i >= 2 && pixels >= kWorthComposing && pixels > runPixels) {
      run.first = i, run.count = j - i;
      runPixels = pixels;
    }
    i = j;
  }
  if (run.count == 0) {
    Drop();
    last_.clear();
    return run;
  }
  std::vector<Layer> layers = Layers(frame, run.first, run.count);
  auto same = [](const std::vector<Layer>& a, const std::vector<Layer>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Layer& x, const Layer& y) {
      return x.texture_id == y.texture_id && x.version == y.version && x.from == y.from && x.tint == y.tint &&
             std::fabs(x.at.x - y.at.x) < 0.01f && std::fabs(x.at.y - y.at.y) < 0.01f;
    });
  };
  // Layers that change among themselves every frame (a blink, eyes following) would be composed for one
  // frame each: they are drawn one by one until they keep still among themselves for a frame.
  const bool kept = picture_ && same(layers, layers_);
  if (!kept && (last_.empty() || same(layers, last_))) Compose(frame, run.first, layers, pool);
  else if (!kept) Drop();
  last_ = std::move(layers);
  if (!picture_) return Run{};
  const DrawCommand& f = frame[run.first];
  run.picture = picture_;
  const float sx = ScaleX(f) / scale_, sy = ScaleY(f) / scale_;
  run.to = {f.to.x + sx * box_.x, f.to.y + sy * box_.y, sx * box_.w, sy * box_.h};
  run.clip = f.clip;
  return run;
}

void MovingLayers::Compose(const std::vector<DrawCommand>& frame, size_t first, const std::vector<Layer>& layers,
                           WorkerPool& pool) {
  // Each layer at its own size (or all of them smaller, for memory), on whole pixels.
  auto placed = [&](double scale) {
    std::vector<IntRect> places;
    for (const Layer& l : layers)
      places.push_back({static_cast<int>(std::lround(l.at.x * scale)), static_cast<int>(std::lround(l.at.y * scale)),
                        std::max(1, static_cast<int>(std::lround(l.from.w * scale))),
                        std::max(1, static_cast<int>(std::lround(l.from.h * scale)))});
    return places;
  };
  auto around = [](const std::vector<IntRect>& places) {
    IntRect box;
    for (const IntRect& p : places) box = box.Empty() ? p : box.Union(p);
    return box;
  };
  std::vector<IntRect> places = placed(1);
  IntRect box = around(places);
  const double full = static_cast<double>(box.w) * box.h;
  const double scale = full > kLargestPicture ? std::sqrt(kLargestPicture / full) : 1;
  if (scale < 1) {
    places = placed(scale);
    box = around(places);
  }
  Drop();
  pool.Run(static_cast<int>(layers.size()), [&](int k) { frame[first + k].texture->DecodeForDrawing(); });
  Image picture(box.w, box.h);
  PixelView view = picture.View();
  const int bands = std::min(box.h, pool.Threads() * 4);
  pool.Run(bands, [&](int band) {
    const int top = box.h * band / bands, bottom = box.h * (band + 1) / bands;
    const IntRect rows{0, top, box.w, bottom - top};
    for (size_t k = 0; k < layers.size(); ++k) {
      const DrawCommand& d = frame[first + k];
      const IntRect& p = places[k];
      if (scale == 1)
        FrameBlend::CopyStraight(view, d.texture->Pixels().View().Sub(d.from), p.x - box.x, p.y - box.y, d.tint, rows);
      else
        RowResampler::Draw(view, d.texture->Pixels().View(), d.from, p.w, p.h, false, false, {0, 0, p.w, p.h},
                           p.x - box.x, p.y - box.y, d.tint, rows);
    }
    for (int y = top; y < bottom; ++y) Unpremultiply(view.Row(y), box.w);
  });
  layers_ = layers;
  box_ = box;
  scale_ = static_cast<float>(scale);
  picture_ = std::make_shared<Texture>(std::move(picture), "moving layers");
}

void MovingLayers::Drop() {
  layers_.clear();
  picture_ = nullptr;
}

}  // namespace eng
