#include "data/fault_list.h"

#include "platform/base/json_field_reader.h"

namespace parlor {

void FaultList::Add(std::string line) {
  if (!seen_.insert(line).second) return;
  if (lines_.size() >= max_) {
    ++leftOut_;
    return;
  }
  lines_.push_back(std::move(line));
}

void FaultList::Warn(std::string line) {
  if (warnings_.size() < max_ && seen_.insert(line).second) warnings_.push_back(std::move(line));
}

void FaultList::AddAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Add(line);
}

std::vector<std::string> FaultList::Lines() const {
  std::vector<std::string> lines = lines_;
  if (leftOut_ > 0) lines.push_back("... and " + std::to_string(leftOut_) + " more faults");
  return lines;
}

std::string FaultList::Quote(std::string_view text, std::size_t max) { return eng::JsonFieldReader::Quote(text, max); }

}  // namespace parlor
