#pragma once
#include <string>

namespace eng {

// Finds installed font files through fontconfig.
class FontFinder {
 public:
  // The file of the font whose family is `family`; empty when no installed font has that family.
  static std::string Find(const std::string& family);
};

}  // namespace eng
