#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace eng {

// A picture the renderer can draw: CPU pixels plus a record of what changed, so that whoever keeps a copy
// (the window's texture, a masked layer's composite) refreshes only the changed rectangle.
// Shared through std::shared_ptr: a texture stays alive while any sprite or material still shows it.
class Texture {
 public:
  explicit Texture(Image pixels, std::string name = {});
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // A picture whose PNG file is decoded the first time its pixels are needed: a character's many hidden
  // variants then cost only their size. Null, with `error` set, when the file is not a readable PNG.
  static std::shared_ptr<Texture> FromPngFile(const std::string& path, std::string name, std::string& error);

  uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  int Width() const { return pending_.empty() ? pixels_.Width() : pendingWidth_; }
  int Height() const { return pending_.empty() ? pixels_.Height() : pendingHeight_; }
  bool IsDecoded() const { return pending_.empty(); }
  const Image& Pixels() const {
    Decode();
    return pixels_;
  }
  // Writable pixels: call MarkChanged with what you touched.
  Image& MutablePixels() {
    Decode();
    written_ = true;
    return pixels_;
  }
  // Whether every pixel of `area` has the same colour, and which; remembered for the version it was asked
  // about (a few areas at a time: the pieces of a nine-slice). Small areas are looked at always, larger ones
  // (a panel's middle) only in a picture never written and already decoded; the rest say no.
  bool OneColour(const IntRect& area, Rgba8& colour) const;

  // A picture read from its file and never written can give its pixels back, to be decoded again when
  // they are next needed; one that someone else reads keeps them (KeepPixels).
  bool CanRelease() const { return !source_.empty() && !written_ && !keep_; }
  void ReleasePixels();
  void KeepPixels() { keep_ = true; }
  // Decodes the pictures for a renderer's drawing, which says nothing of anyone else reading them.
  void DecodeForDrawing() const {
    if (pending_.empty()) return;
    DecodePending();
    decodedForDrawing_ = true;
  }
  // Whether the pixels were last decoded for a renderer's drawing (not for someone else reading them).
  bool DecodedForDrawing() const { return decodedForDrawing_; }
  // Replaces the whole picture (any size).
  void Replace(Image pixels);

  void MarkChanged(const IntRect& area);
  void MarkAllChanged() { MarkChanged(pixels_.Bounds()); }
  // Grows by one with every change.
  uint64_t Version() const { return version_; }
  // The union of changes made after `version` (the whole picture when the record no longer reaches back).
  IntRect ChangedSince(uint64_t version) const;

 private:
  static constexpr int kHistory = 16;
  struct Change {
    uint64_t version = 0;
    IntRect area;
  };

  void Decode() const {
    if (pending_.empty()) return;
    DecodePending();
    decodedForDrawing_ = false;
  }
  void DecodePending() const;

  uint64_t id_;
  std::string name_;
  // Decoded on first use; a file that fails then shows as a magenta picture of its size.
  mutable Image pixels_;
  mutable std::string pending_;
  std::string source_;  // the file it was read from, if any
  bool written_ = false;
  bool keep_ = false;
  mutable bool decodedForDrawing_ = false;
  int pendingWidth_ = 0, pendingHeight_ = 0;
  uint64_t version_ = 1;
  struct ColourAnswer {
    uint64_t version = 0;
    IntRect area;
    bool one = false;
    Rgba8 colour;
  };
  mutable std::array<ColourAnswer, 8> oneColour_{};
  mutable unsigned nextAnswer_ = 0;
  uint64_t oldestRecorded_ = 2;  // nothing recorded yet: a newcomer takes everything
  std::array<Change, kHistory> history_{};
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
