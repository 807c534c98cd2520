#include "app/samples/sample_log.h"

#include "platform/base/log.h"

namespace parlor {
namespace {

struct Kept {
  std::deque<std::string> lines;
  std::uint64_t written = 0;
};

Kept& State() {
  static Kept kept;
  return kept;
}

}  // namespace

void SampleLog::Info(std::string_view line) {
  eng::Log::Info(line);
  Keep(line);
}

void SampleLog::Error(std::string_view line) {
  eng::Log::Error(line);
  Keep(line);
}

void SampleLog::Note(std::string_view line) { Keep(line); }

const std::deque<std::string>& SampleLog::Lines() { return State().lines; }

std::uint64_t SampleLog::Written() { return State().written; }

void SampleLog::Keep(std::string_view line) {
  Kept& kept = State();
  kept.lines.emplace_back(line);
  while (kept.lines.size() > kKeptLines) kept.lines.pop_front();
  ++kept.written;
}

}  // namespace parlor
