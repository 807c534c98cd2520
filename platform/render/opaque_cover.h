#pragma once
#include <vector>

#include "platform/base/rect.h"
#include "platform/render/draw_command.h"

namespace eng {

// Where a frame's draws hide one another: under a draw whose pixels are all opaque in a part of the
// frame nothing shows there, so that part is drawn from that draw up (and no background is filled).
class OpaqueCover {
 public:
  // A part of an area and the first draw that shows in it (-1: the background and every draw).
  struct Piece {
    IntRect rect;
    int first;
  };
  // Cuts `area` into pieces (added to `out`) in strips of rows as tall as the frame's dirty tiles.
  static void Split(const std::vector<DrawCommand>& draws, IntRect area, std::vector<Piece>& out);

  // Whether the draw's opaque pixels stay opaque in the frame, whatever is under them.
  static bool CanCover(const DrawCommand& draw);
  // The columns [first, second) where the draw is opaque on every row of [top, bottom); empty when none.
  static std::pair<int, int> OpaqueColumns(const DrawCommand& draw, int top, int bottom);
};

}  // namespace eng
