#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace parlor {

// The log of the SDK test scenes: every line goes to the platform log (it writes in every environment,
// as a test build on a device needs) and the latest ones are kept for the scene's log panel.
class SampleLog {
 public:
  static constexpr std::size_t kKeptLines = 7;
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  // A line for the panel only (which button was pressed): the platform log does not get it.
  static void Note(std::string_view line);
  // The latest lines, oldest first, and a count that grows with every line written.
  static const std::deque<std::string>& Lines();
  static std::uint64_t Written();

 private:
  static void Keep(std::string_view line);
};

}  // namespace parlor
