#include "config/fault_list.h"

namespace parlor {

void FaultList::Add(std::string line) {
  // Repeats are dropped before the limit is looked at, so they never add to the left-out count.
  if (!seen_.insert(line).second) return;
  if (lines_.size() >= max_) {
    ++leftOut_;
    return;
  }
  lines_.push_back(std::move(line));
}

void FaultList::AddAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Add(line);
}

std::vector<std::string> FaultList::Lines() const {
  std::vector<std::string> lines = lines_;
  if (leftOut_ > 0) lines.push_back("... and " + std::to_string(leftOut_) + " more faults");
  return lines;
}

std::string FaultList::Quote(std::string_view text, std::size_t max) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else {
      quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  if (text.size() > max) quoted += "...";
  return quoted + "\"";
}

}  // namespace parlor
