#pragma once
#include <optional>
#include <string>
#include <utility>

namespace parlor {

// Checks of command-line values made before anything is written, and the forms they are used in.
class CommandLineChecks {
 public:
  // A path as the game uses it: absolute (against the folder the game was started in) and tidy;
  // empty stays empty.
  static std::string Absolute(const std::string& path);

  // A message with every overlong word cut, so one huge value cannot flood the terminal.
  static std::string Shorten(const std::string& line);

  // A whole number of at least 1 written plainly ("12"); nothing for "0", "-3", "abc" or "4x".
  static std::optional<int> PositiveCount(const std::string& text);

  // The smallest window the game is drawn in, and the largest a size may ask for.
  static constexpr int kMinWindowWidth = 90;
  static constexpr int kMinWindowHeight = 160;
  static constexpr int kMaxWindowSide = 16384;
  // A window size written WIDTHxHEIGHT ("540x960"), each side within the limits above; nothing else.
  static std::optional<std::pair<int, int>> WindowSize(const std::string& text);

  // Why a file could not be written at `path` (its folder missing or closed, or a folder, pipe or
  // device in its place); empty when it can. Nothing is left behind, and nothing waits.
  static std::string WhyNotWritable(const std::string& path);
};

}  // namespace parlor
