#pragma once
#include <string>
#include <vector>

#include "platform/log.h"

// Collects log lines for one test and keeps them off the console.
class LogCapture {
 public:
  LogCapture() {
    eng::Log::SetQuiet(true);
    eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
      if (level != eng::LogLevel::Info) problems_.emplace_back(line);
    });
  }
  ~LogCapture() {
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Warnings and errors so far, one line each.
  const std::vector<std::string>& Problems() const { return problems_; }
  bool Mentions(const std::string& text) const {
    for (const std::string& line : problems_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  std::vector<std::string> problems_;
};
