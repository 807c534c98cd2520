#pragma once
#include <string>

namespace eng {

// Finds the font files the game ships in the fonts/ folder of its assets (in a development tree, the
// build's copy of them). No system font is looked up.
class FontFinder {
 public:
  // The file of the shipped font whose family is `family`; empty when the game ships no such font or
  // its file is missing.
  static std::string Find(const std::string& family);
  // The file name, under fonts/, of a shipped family; empty for any other family.
  static std::string FileOf(const std::string& family);
};

}  // namespace eng
