#include "platform/render/texture.h"

#include <atomic>
#include <optional>

#include "platform/base/log.h"
#include "platform/render/png_codec.h"

namespace eng {
namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image pixels, std::string name)
    : id_(nextTextureId++), name_(std::move(name)), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(Image(width, height), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, std::string name, std::string& error) {
  int width = 0, height = 0;
  if (!PngCodec::ReadSize(path, width, height, error)) return nullptr;
  auto texture = std::make_shared<Texture>(Image(), std::move(name));
  texture->pending_ = path;
  texture->source_ = path;
  texture->pendingWidth_ = width;
  texture->pendingHeight_ = height;
  return texture;
}

void Texture::DecodePending() const {
  std::string error;
  std::optional<Image> image = PngCodec::Load(pending_, error);
  if (image && image->Width() == pendingWidth_ && image->Height() == pendingHeight_) {
    pixels_ = std::move(*image);
  } else {
    Log::Error("picture \"" + name_ + "\" could not be decoded (" + (image ? "its size changed" : error) + ")");
    pixels_ = Image(pendingWidth_, pendingHeight_, Rgba8{255, 0, 255, 255});
  }
  pending_.clear();
}

bool Texture::OneColour(const IntRect& area, Rgba8& colour) const {
  constexpr long kLargestChecked = 64 * 64;
  if (static_cast<long>(area.w) * area.h > kLargestChecked) return false;
  if (oneColour_.version != version_ || !(oneColour_.area == area)) {
    const Image& px = Pixels();
    const IntRect inside = area.Intersect(px.Bounds());
    oneColour_ = {version_, area, !inside.Empty() && inside == area, {}};
    if (oneColour_.one) {
      oneColour_.colour = px.At(area.x, area.y);
      for (int y = area.y; y < area.Bottom() && oneColour_.one; ++y)
        for (int x = area.x; x < area.Right() && oneColour_.one; ++x) oneColour_.one = px.At(x, y) == oneColour_.colour;
    }
  }
  colour = oneColour_.colour;
  return oneColour_.one;
}

void Texture::ReleasePixels() {
  if (!CanRelease() || !IsDecoded()) return;
  pendingWidth_ = pixels_.Width();
  pendingHeight_ = pixels_.Height();
  pixels_ = Image();
  pending_ = source_;
}

void Texture::Replace(Image pixels) {
  pending_.clear();
  written_ = true;
  pixels_ = std::move(pixels);
  // A new size invalidates every partial record.
  ++version_;
  oldestRecorded_ = version_;
  history_[version_ % kHistory] = {version_, pixels_.Bounds()};
}

void Texture::MarkChanged(const IntRect& area) {
  Decode();
  written_ = true;
  IntRect clipped = area.Intersect(pixels_.Bounds());
  if (clipped.Empty()) return;
  ++version_;
  history_[version_ % kHistory] = {version_, clipped};
  if (version_ - oldestRecorded_ >= kHistory) oldestRecorded_ = version_ - kHistory + 1;
}

IntRect Texture::ChangedSince(uint64_t version) const {
  if (version >= version_) return {};
  if (version + 1 < oldestRecorded_) return IntRect{0, 0, Width(), Height()};
  IntRect out;
  for (uint64_t v = version + 1; v <= version_; ++v) out = out.Union(history_[v % kHistory].area);
  return out;
}

}  // namespace eng
