#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace eng {

// A part of a texture resampled to the size it is drawn at, premultiplied, with the span of visible
// pixels of each row so that drawing skips what is fully transparent.
struct ScaledCopy {
  struct Span {
    int begin = 0, end = 0;  // visible columns [begin, end)
    bool opaque = false;     // every pixel of the span has full alpha
  };
  Image pixels;
  std::vector<Span> rows;
};

// The copies the renderer draws from, kept between frames: a texture is resampled once for the size it is
// shown at, and afterwards again only in the rectangle that changed in it. Copies unused for a whole frame
// are dropped.
class ScaledCopyCache {
 public:
  // The copy of `from` of the texture at `width` x `height`, mirrored as asked. Bilinear, clamped at the
  // edges of `from`; a draw at the texture's own size copies its pixels exactly.
  const ScaledCopy& Get(const TexturePtr& texture, IntRect from, int width, int height, bool flip_x, bool flip_y);
  // Drops the copies not asked for since the last call, and those of textures nobody holds.
  void EndFrame();

  size_t Size() const { return entries_.size(); }
  // Texture pixels read into copies so far.
  size_t TakenBytes() const { return taken_bytes_; }

 private:
  struct Key {
    uint64_t texture;
    IntRect from;
    int width, height;
    bool flip_x, flip_y;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    ScaledCopy copy;
    std::weak_ptr<Texture> texture;
    uint64_t version = 0;
    bool used = true;
  };
  void Refresh(Entry& e, const Key& k, const Texture& texture, IntRect changed);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  size_t taken_bytes_ = 0;
};

}  // namespace eng
