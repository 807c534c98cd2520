#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The GPU's copies of the pictures a frame draws: each picture is sent up once, premultiplied, and after
// that only the rectangle that changed since (a paint mask sends just the brush's stamp). A copy that no
// frame has drawn for a while, or whose picture is gone, is let go.
class GpuTextureCache {
 public:
  GpuTextureCache(SDL_Renderer* renderer, int blendMode);
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  // The GPU copy of `texture` as it is now (its pixels must be readable); null when the GPU cannot hold it.
  SDL_Texture* Get(const TexturePtr& texture);
  // Whether the GPU copy already shows this version of the picture (its pixels are not needed then).
  bool IsCurrent(const Texture& texture) const;
  // Ends a frame: copies not drawn for a while go.
  void EndFrame();

  // Bytes sent up so far, and in the last frame.
  size_t UploadedBytes() const { return uploaded_; }
  size_t LastFrameBytes() const { return lastFrame_; }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* gpu = nullptr;
    int width = 0, height = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    std::weak_ptr<Texture> picture;
  };
  bool Upload(Entry& entry, const Texture& texture, const IntRect& area);

  SDL_Renderer* renderer_;
  int blendMode_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<uint8_t> scratch_;
  uint64_t frame_ = 0;
  size_t uploaded_ = 0, thisFrame_ = 0, lastFrame_ = 0;
};

}  // namespace eng
