#include "platform/render/settled_layers.h"

#include <algorithm>

namespace eng {
namespace {

// A resize the renderer keeps no copy of (a layer enlarged past this many pixels shown), so it resizes it
// again for every pixel drawn.
bool Costly(const DrawCommand& d) {
  constexpr long kLargeCopy = 1 << 20;
  return d.kind == DrawCommand::Kind::Copy && !d.copy && static_cast<long>(d.window.w) * d.window.h > kLargeCopy;
}

}  // namespace

int SettledLayers::Check(const std::vector<DrawCommand>& frame, Rgba8 background) {
  if (draws_.empty()) return 0;
  const bool same = background == background_ && frame.size() >= draws_.size() &&
                    std::equal(draws_.begin(), draws_.end(), frame.begin(), Same);
  if (same) return static_cast<int>(draws_.size());
  Drop();
  return 0;
}

int SettledLayers::WorthKeeping(const std::vector<DrawCommand>& frame, const std::vector<DrawCommand>& drawn) {
  int worth = 0;
  const size_t n = std::min(frame.size(), drawn.size());
  for (size_t i = 0; i < n && Same(frame[i], drawn[i]); ++i)
    if (Costly(frame[i])) worth = static_cast<int>(i) + 1;
  return worth;
}

void SettledLayers::Start(Image picture, const std::vector<DrawCommand>& frame, int count, Rgba8 background) {
  picture_ = std::move(picture);
  made_ = 0;
  draws_.assign(frame.begin(), frame.begin() + count);
  for (DrawCommand& d : draws_) {
    d.texture = nullptr;
    d.copy = nullptr;
  }
  background_ = background;
}

IntRect SettledLayers::NextRows(int rows) {
  const IntRect next{0, made_, picture_.Width(), std::clamp(rows, 0, picture_.Height() - made_)};
  made_ += next.h;
  return next;
}

void SettledLayers::Drop() {
  made_ = 0;
  draws_.clear();
  picture_ = Image();
}

}  // namespace eng
