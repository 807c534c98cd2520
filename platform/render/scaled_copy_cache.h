#pragma once
#include <atomic>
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
    int begin = 0, end = 0;            // visible columns [begin, end)
    bool opaque = false;               // every pixel of the span has full alpha
    int solidBegin = 0, solidEnd = 0;  // the longest run of full-alpha columns
  };
  Image pixels;
  std::vector<Span> rows;
};

class WorkerPool;

// The copies the renderer draws from, kept between frames: a texture is resampled once for the size it is
// shown at, and afterwards again only in the rectangle that changed in it. Copies a drawn frame no longer
// uses are dropped.
class ScaledCopyCache {
 public:
  // The copy of `from` of the texture at `width` x `height`, mirrored as asked, up to date. Bilinear, clamped
  // at the edges of `from`; a draw at the texture's own size copies its pixels exactly.
  // Only the `window` of the resized picture is kept (output pixels; empty: all of it), so a picture
  // zoomed far past the screen costs no more than the part on screen.
  const ScaledCopy& Get(const TexturePtr& texture, IntRect from, int width, int height, bool flipX, bool flipY,
                        IntRect window = {});
  // The same copy, brought up to date only by the next RefreshPending (its place stays fixed until KeepOnly lets it
  // go).
  const ScaledCopy& Prepare(const TexturePtr& texture, IntRect from, int width, int height, bool flipX, bool flipY,
                            IntRect window = {});
  // Whether a copy of this part at this size is kept already.
  bool Holds(const TexturePtr& texture, IntRect from, int width, int height, bool flipX, bool flipY,
             IntRect window = {}) const;
  // Decodes the pictures the prepared copies need and resamples them, spread over the pool. The pictures in
  // `release` give their pixels back as soon as their copies are made, so a frame that makes many copies
  // never holds all their pictures at once.
  void RefreshPending(WorkerPool& pool, const std::vector<Texture*>& release = {});
  // Frees the buffers of dropped copies kept for the next copies (before pictures are decoded, say).
  void FreeSpares() { spare_.clear(); }
  // Drops every copy but these (the ones a drawn frame still refers to).
  void KeepOnly(const std::vector<const ScaledCopy*>& inUse);

  // The pixels of a copy that `changed` (texture pixels) reaches, through the filter's taps.
  static IntRect OutputArea(IntRect changed, IntRect from, int width, int height, bool flipX, bool flipY);

  size_t Size() const { return entries_.size(); }
  // Takes the other cache's made copies that this one has no copy for (their places stay where they are).
  void TakeFrom(ScaledCopyCache& other);
  // Texture pixels read into copies so far.
  size_t TakenBytes() const { return takenBytes_; }

 private:
  struct Key {
    uint64_t texture;
    IntRect from;
    int width, height;
    bool flipX, flipY;
    IntRect window;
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
    bool fresh = true;
    IntRect pending;  // texture pixels still to be resampled
  };
  Entry& Find(const TexturePtr& texture, const Key& key);
  static IntRect Window(IntRect window, int width, int height);
  // A dropped buffer for a new copy, if one fits.
  bool TakeSpare(Entry& e, const Key& k);
  void Allocate(Entry& e, const Key& k, bool replacing);
  void Refresh(Entry& e, const Key& k, const Texture& texture, IntRect changed);
  // Resamples the output rows [row_begin, row_end) that `changed` reaches; safe on several threads at once
  // for rows that do not overlap.
  static void Resample(Entry& e, const Key& k, const Texture& texture, IntRect changed, int row_begin, int row_end);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::vector<std::pair<const Key*, Entry*>> pending_;
  // Buffers of the copies the last KeepOnly dropped, for the new copies of the next RefreshPending (a
  // picture resized every frame, by a tween, gets a new copy every frame); it frees those left over.
  std::vector<Image> spare_;
  std::atomic<size_t> takenBytes_{0};
};

}  // namespace eng
