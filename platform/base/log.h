#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The platform log: plain lines to standard error and, when opened, to a file.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Rewrites a line before it is written anywhere (the run's language for the game's fixed lines).
  using Translator = std::function<std::string(std::string_view)>;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Also append every line to this file (empty path closes it). Returns false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  // Lines also go to this sink (tests capture them); an empty sink removes it.
  static void SetSink(Sink sink);
  // Every line passes through this first; an empty translator removes it. It must be safe to call
  // from any thread and must not log.
  static void SetTranslator(Translator translator);
  // Stop writing to standard error (tests that expect errors keep their output readable).
  static void SetQuiet(bool quiet);
};

}  // namespace eng
