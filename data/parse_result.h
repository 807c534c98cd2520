#pragma once
#include <string>
#include <vector>

namespace parlor {

// What a configuration parser hands back: the record it built and every fault it met on the way.
// The record is only to be used when there is no fault. Notes are things the game ignores but a
// level maker would want to hear about (a misspelt member, say); they do not fail the parse.
template <class T>
struct ParseResult {
  T value{};
  std::vector<std::string> faults;
  std::vector<std::string> notes;

  bool Ok() const { return faults.empty(); }

  // All faults on one line, for a log.
  std::string Message() const {
    std::string text;
    for (const std::string& fault : faults) {
      if (!text.empty()) text += "; ";
      text += fault;
    }
    return text;
  }
};

}  // namespace parlor
