/*
 * Holds pixels with a version number and a ring of recently changed areas, so a user that
 * remembers the version it last saw can ask what to refresh.
 */
#include "platform/texture.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint64_t> next_texture_id{1};
}

Texture::Texture(Image pixels, std::string name)
    : id_(next_texture_id++), name_(std::move(name)), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(Image(width, height), std::move(name));
}

void Texture::Replace(Image pixels) {
  pixels_ = std::move(pixels);
  // A new size invalidates every partial record.
  ++version_;
  oldest_recorded_ = version_;
  history_[version_ % kHistory] = {version_, pixels_.Bounds()};
}

void Texture::MarkChanged(const IntRect& area) {
  IntRect clipped = area.Intersect(pixels_.Bounds());
  if (clipped.Empty()) return;
  ++version_;
  history_[version_ % kHistory] = {version_, clipped};
  // The ring holds kHistory records. If that were 4, version 9 would leave 6 to 9 readable, so the
  // oldest becomes 9 - 4 + 1 = 6.
  if (version_ - oldest_recorded_ >= kHistory) oldest_recorded_ = version_ - kHistory + 1;
}

IntRect Texture::ChangedSince(uint64_t version) const {
  if (version >= version_) return {};
  // The first record needed is version + 1; once it is overwritten, the whole image counts as
  // changed.
  if (version + 1 < oldest_recorded_) return pixels_.Bounds();
  IntRect out;
  for (uint64_t v = version + 1; v <= version_; ++v) out = out.Union(history_[v % kHistory].area);
  return out;
}

}  // namespace eng
