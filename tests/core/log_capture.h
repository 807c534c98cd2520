/*
 * Gathers log lines with their levels, in order, through a sink tied to the object's lifetime. The
 * destructor installs an empty sink, not the earlier one, so captures must not overlap.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

// Collects the log lines written while it lives, and keeps them off standard error.
class LogCapture {
 public:
  LogCapture() {
    eng::Log::SetQuiet(true);
    eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
  }
  ~LogCapture() {
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
  }
  // The sink holds this object's address, so it must stay in place.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& [level, line] : lines) {
      if (level == eng::LogLevel::Error) errors.push_back(line);
    }
    return errors;
  }

  std::vector<std::pair<eng::LogLevel, std::string>> lines;
};
