/*
 * Holds a picture's pixels, decodes them on demand and records what changed. A non-empty pending_
 * means the pixels are still in the file and the pending sizes answer for them; reading through
 * Pixels() ends that state and ReleasePixels brings it back. Recorded changes raise version_, from
 * which ChangedSince tells the keeper of a copy what to refresh.
 */
#include "platform/render/texture.h"

#include <atomic>
#include <cstring>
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
  // Cleared after a failure too, so a bad file is not tried again on every read.
  pending_.clear();
}

bool Texture::OneColour(const IntRect& area, Rgba8& colour) const {
  for (const ColourAnswer& a : oneColour_)
    if (a.version == version_ && a.area == area) {
      colour = a.colour;
      return a.one;
    }
  constexpr long kAlwaysChecked = 64 * 64, kLargestChecked = 1024 * 1024;
  const long size = static_cast<long>(area.w) * area.h;
  // A 100 x 100 area is over the 4096 pixels always checked, so in a written or undecoded picture
  // the answer is no without a look, and it is not remembered.
  if (size > kLargestChecked || (size > kAlwaysChecked && (written_ || !IsDecoded()))) return false;
  const Image& px = Pixels();
  const IntRect inside = area.Intersect(px.Bounds());
  ColourAnswer answer{version_, area, !inside.Empty() && inside == area, {}};
  if (answer.one) {
    answer.colour = px.At(area.x, area.y);
    uint32_t first;
    std::memcpy(&first, &answer.colour, 4);
    // A row at a time, each compared in full (the loop vectorises).
    for (int y = area.y; y < area.Bottom() && answer.one; ++y) {
      const uint8_t* row = px.Data() + static_cast<size_t>(y) * px.Pitch() + static_cast<size_t>(area.x) * 4;
      uint32_t differ = 0;
      for (int x = 0; x < area.w; ++x) {
        uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        // A differing bit stays set, so zero at the end means the whole row matched.
        differ |= p ^ first;
      }
      answer.one = differ == 0;
    }
  }
  oneColour_[nextAnswer_++ % oneColour_.size()] = answer;
  colour = answer.colour;
  return answer.one;
}

void Texture::ReleasePixels() {
  if (!CanRelease() || !IsDecoded()) return;
  // The size is saved before the pixels go, because Width and Height use it once pending_ is set.
  // version_ stays as it is, so copies already made remain current.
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
  // At version 20 the slot of version 4 has been reused (both are 4 modulo 16), so the record now
  // starts at 5.
  if (version_ - oldestRecorded_ >= kHistory) oldestRecorded_ = version_ - kHistory + 1;
}

IntRect Texture::ChangedSince(uint64_t version) const {
  if (version >= version_) return {};
  // With changes 5 to 20 recorded, a copy at version 4 gets the union of all sixteen; one at
  // version 3 has missed change 4 and takes the whole picture.
  if (version + 1 < oldestRecorded_) return IntRect{0, 0, Width(), Height()};
  IntRect out;
  for (uint64_t v = version + 1; v <= version_; ++v) out = out.Union(history_[v % kHistory].area);
  return out;
}

}  // namespace eng
