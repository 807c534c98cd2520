#pragma once
#include <map>
#include <set>
#include <string>

#include "data/fault_list.h"

namespace parlor {

// Checks "MultiLanguage.txt": valid UTF-8, the three language columns, every line complete and
// readable in each language, and every key the game looks up present.
class TextTableCheck {
 public:
  // The keys readable in each language, by the language's header name.
  using KeysByLanguage = std::map<std::string, std::set<std::string>>;

  // Returns the number of keys in the table; fills `keys` when given.
  static int Check(const std::string& text, FaultList& faults, KeysByLanguage* keys = nullptr);

  // The byte offset of the first invalid UTF-8 sequence, or npos.
  static std::size_t FirstInvalidUtf8(std::string_view text);
};

}  // namespace parlor
