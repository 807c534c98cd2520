#pragma once
#include <vector>

#include "mixing/toning_script.h"

namespace parlor {

// What the board's tests and benchmark read and set inside the board: the drops, the colours, the
// tick count, the painter and the tutorial, which only the board changes in play.
class BoardTestAccess {
 public:
  explicit BoardTestAccess(ToningScript& board) : board_(board) {}

  std::vector<int>& Drops() { return board_.mList; }
  const std::vector<DrawColorBean>& ColorTable() const { return board_.mDrawColorList; }
  // The mix the colour presses have built (table units).
  eng::Color MixColor() const { return board_.curBrushColor; }
  eng::Color& BrushColor() { return board_.brushColor; }
  eng::Color& TargetColor() { return board_.targetColor; }
  float& Ticks() { return board_.ClickTime; }
  BoardPainter& Painter() { return board_.painter; }
  const BoardTutorial& Tutorial() const { return board_.tutorial; }

 private:
  ToningScript& board_;
};

}  // namespace parlor
