#pragma once
#include <string>
#include <vector>

#include "data/draw_color_bean.h"
#include "data/fault_list.h"

namespace parlor {

// Checks a level's colour table against what the mixing board needs: three rows of six colours
// (base 1, 2, 3 and the mixes 1+2, 1+3, 2+3 with the base of the row added), each mix with the same
// numbers wherever it stands, and the six colours the board recognises all different.
class ColorTableCheck {
 public:
  static void Check(const std::string& text, const std::string& file, FaultList& faults);
  // One line per colour the board's set-up reads that the table lacks, naming the file and the entry.
  static std::vector<std::string> MissingBoardEntries(const std::vector<DrawColorBean>& table, const std::string& file);

  // "(12, 200, 7)"
  static std::string Describe(const eng::Color& color);
};

}  // namespace parlor
