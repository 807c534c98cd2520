#pragma once
#include <vector>

#include "platform/render/dirty_region.h"
#include "platform/render/draw_command.h"

namespace eng {

// What changed between two frames' draws. A draw is paired with the last frame's draw of the same drawer
// and sequence; the pixels that must be drawn again are those of draws that are new, gone, changed or
// moved in the drawing order (old and new places alike), and, for a draw whose texture changed, just the
// part of it that the change reaches. Everything else on the canvas is already what a full redraw gives.
class FrameDiff {
 public:
  static void Compare(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now, DirtyRegion& dirty);
  // The same, with `before` already indexed by Index.
  static void Compare(const std::vector<DrawCommand>& before, const DrawIndex& beforeIndex,
                      const std::vector<DrawCommand>& now, DirtyRegion& dirty);
  static DrawIndex Index(const std::vector<DrawCommand>& draws);
  // The canvas pixels of `draw` that changed in its texture since `version`.
  static IntRect ChangedArea(const DrawCommand& draw, uint64_t version);
};

}  // namespace eng
