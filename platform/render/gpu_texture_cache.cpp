#include "platform/render/gpu_texture_cache.h"

#include <SDL.h>

#include <string>

#include "platform/base/log.h"
#include "platform/render/blend_kernels.h"

namespace eng {
namespace {

// A copy no frame drew for this many frames (a screen left a second ago) gives its memory back.
constexpr uint64_t kFramesKept = 90;
constexpr size_t kScratchKept = 1 << 20;

}  // namespace

GpuTextureCache::GpuTextureCache(SDL_Renderer* renderer, int blendMode) : renderer_(renderer), blendMode_(blendMode) {}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.gpu);
}

bool GpuTextureCache::IsCurrent(const Texture& texture) const {
  auto it = entries_.find(texture.Id());
  return it != entries_.end() && it->second.version == texture.Version() && it->second.width == texture.Width() &&
         it->second.height == texture.Height();
}

SDL_Texture* GpuTextureCache::Get(const TexturePtr& texture) {
  Entry& entry = entries_[texture->Id()];
  entry.lastFrame = frame_;
  const int w = texture->Width(), h = texture->Height();
  if (entry.gpu && (entry.width != w || entry.height != h)) {
    SDL_DestroyTexture(entry.gpu);
    entry.gpu = nullptr;
  }
  if (!entry.gpu) {
    entry.gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!entry.gpu) {
      Log::Error("gpu: cannot hold the picture " + texture->Name() + " (" + std::to_string(w) + " x " +
                 std::to_string(h) + "): " + SDL_GetError());
      entries_.erase(texture->Id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.gpu, static_cast<SDL_BlendMode>(blendMode_));
    SDL_SetTextureScaleMode(entry.gpu, SDL_ScaleModeLinear);
    entry.width = w;
    entry.height = h;
    entry.picture = texture;
    entry.version = texture->Version();
    if (!Upload(entry, *texture, {0, 0, w, h})) return nullptr;
    return entry.gpu;
  }
  if (entry.version != texture->Version()) {
    const IntRect changed = texture->ChangedSince(entry.version).Intersect({0, 0, w, h});
    entry.version = texture->Version();
    if (!changed.Empty() && !Upload(entry, *texture, changed)) return nullptr;
  }
  return entry.gpu;
}

bool GpuTextureCache::Upload(Entry& entry, const Texture& texture, const IntRect& area) {
  // Premultiplied, so that filtering between a coloured pixel and a clear one blends as the CPU's copies do.
  const ConstPixelView from = texture.Pixels().View().Sub(area);
  if (from.width == 0) return true;
  scratch_.resize(static_cast<size_t>(from.width) * from.height * 4);
  for (int y = 0; y < from.height; ++y) {
    const Rgba8* s = from.Row(y);
    uint8_t* d = scratch_.data() + static_cast<size_t>(y) * from.width * 4;
    for (int x = 0; x < from.width; ++x, d += 4) {
      const Rgba8 p = s[x];
      d[0] = BlendKernels::Mul(p.r, p.a);
      d[1] = BlendKernels::Mul(p.g, p.a);
      d[2] = BlendKernels::Mul(p.b, p.a);
      d[3] = p.a;
    }
  }
  const SDL_Rect rect{area.x, area.y, from.width, from.height};
  if (SDL_UpdateTexture(entry.gpu, &rect, scratch_.data(), from.width * 4) != 0) {
    Log::Error("gpu: cannot send the picture " + texture.Name() + " up: " + SDL_GetError());
    return false;
  }
  const size_t bytes = scratch_.size();
  uploaded_ += bytes;
  thisFrame_ += bytes;
  return true;
}

void GpuTextureCache::EndFrame() {
  ++frame_;
  // A whole picture's premultiplied rows (up to 15 MB) are not kept for the brush's next stamp.
  if (scratch_.capacity() > kScratchKept) std::vector<uint8_t>().swap(scratch_);
  lastFrame_ = thisFrame_;
  thisFrame_ = 0;
  std::erase_if(entries_, [this](auto& item) {
    const Entry& entry = item.second;
    const bool gone = entry.picture.expired() || frame_ - entry.lastFrame > kFramesKept;
    if (gone) SDL_DestroyTexture(entry.gpu);
    return gone;
  });
}

}  // namespace eng
