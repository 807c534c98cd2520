#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace parlor {

// The fault lines of a data check, each once, and at most a screenful of them: a file of junk
// could otherwise give a million lines.
class FaultList {
 public:
  explicit FaultList(std::size_t max) : max_(max) {}

  void Add(std::string line);
  void AddAll(const std::vector<std::string>& lines);
  bool Empty() const { return lines_.empty(); }
  // Things the game reads past but a data maker would want to hear of; they are no faults.
  void Warn(std::string line);
  const std::vector<std::string>& Warnings() const { return warnings_; }

  // The lines, and one more saying how many were left out.
  std::vector<std::string> Lines() const;

  // text in double quotes for a fault line: bytes that are not printable ASCII as \xNN, and cut
  // short after max bytes, so junk cannot garble a terminal.
  static std::string Quote(std::string_view text, std::size_t max = 40);

 private:
  std::size_t max_;
  std::size_t leftOut_ = 0;
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
  std::unordered_set<std::string> seen_;
};

}  // namespace parlor
