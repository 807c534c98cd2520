#include "platform/base/log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  // Lines come from worker threads too; a sink sees one at a time (and may log itself).
  std::recursive_mutex sinkMutex;
  std::FILE* file = nullptr;
  Log::Sink sink;
  std::shared_ptr<const Log::Translator> translator;
  bool quiet = false;
};

LogState& State() {
  // Built on first use, so logging also works during the start-up of other static objects.
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view original) {
  LogState& s = State();
  std::shared_ptr<const Translator> translator;
  {
    std::lock_guard lock(s.mutex);
    translator = s.translator;
  }
  const std::string translated = translator ? (*translator)(original) : std::string();
  const std::string_view line = translator ? std::string_view(translated) : original;
  Sink sink;
  {
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    }
    if (s.file) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fputc('\n', s.file);
      std::fflush(s.file);
    }
    sink = s.sink;
  }
  if (!sink) return;
  std::lock_guard one_at_a_time(s.sinkMutex);
  sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Closed before the new one is opened, so a failed open leaves no file in use.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void Log::SetTranslator(Translator translator) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.translator = translator ? std::make_shared<const Translator>(std::move(translator)) : nullptr;
}

void Log::SetQuiet(bool quiet) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

}  // namespace eng
