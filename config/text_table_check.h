#pragma once
#include <string>

#include "config/fault_list.h"

namespace parlor {

// Checks "MultiLanguage.txt": valid UTF-8, the three language columns, every line complete and
// readable in each language, and every key the game looks up present.
class TextTableCheck {
 public:
  // Returns the number of keys in the table.
  static int Check(const std::string& text, FaultList& faults);

  // The byte offset of the first invalid UTF-8 sequence, or npos.
  static std::size_t FirstInvalidUtf8(std::string_view text);
};

}  // namespace parlor
