#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/log.h"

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
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Errors() const { return At(false); }
  // Warnings and errors, one line each.
  std::vector<std::string> Problems() const { return At(true); }
  // Whether a warning or an error holds `text`.
  bool Mentions(const std::string& text) const {
    for (const std::string& line : Problems())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<eng::LogLevel, std::string>> lines;

 private:
  std::vector<std::string> At(bool withWarnings) const {
    std::vector<std::string> out;
    for (const auto& [level, line] : lines)
      if (level == eng::LogLevel::Error || (withWarnings && level == eng::LogLevel::Warning)) out.push_back(line);
    return out;
  }
};
