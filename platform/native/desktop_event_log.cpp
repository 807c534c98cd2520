#include "platform/native/desktop_event_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/base/log.h"

namespace eng {
namespace {

std::string LocalTimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part below one second: 5123 ms since the epoch gives 123.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

DesktopEventLog::DesktopEventLog(std::string path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

bool DesktopEventLog::OpenFor(std::size_t lineBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!file_.is_open()) {
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::uintmax_t existing = fs::file_size(path_, ec);
    size_ = ec ? 0 : existing;
  }
  if (size_ > 0 && size_ + lineBytes > maxBytes_) {
    file_.close();
    fs::rename(path_, path_ + ".1", ec);
    if (ec) Log::Warning("events log cannot be moved to " + path_ + ".1: " + ec.message() + "; starting it anew");
    file_.clear();
    file_.open(path_, std::ios::trunc | std::ios::binary);
    size_ = 0;
  } else if (!file_.is_open()) {
    file_.open(path_, std::ios::app | std::ios::binary);
  }
  return static_cast<bool>(file_);
}

Json DesktopEventLog::ArgumentToJson(const JavaValue& value, const std::string& objectName) {
  switch (value.Type()) {
    case JavaType::Void:
      return nullptr;
    case JavaType::Bool:
      return value.AsBool();
    case JavaType::Int:
      return value.AsInt();
    case JavaType::Long:
      return value.AsLong();
    case JavaType::Double:
      return value.AsDouble();
    case JavaType::Object:
      return objectName;
    case JavaType::String:
      break;
  }
  const std::string text = value.AsString();
  // Only a leading brace or bracket is tried as JSON, so "12" stays a text, and so does "[draft",
  // which fails to parse.
  if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
    if (auto parsed = ParseJson(text)) return *parsed;
  }
  return text;
}

void DesktopEventLog::Append(std::string_view className, std::string_view method, const Json& args) {
  Json line;
  line["time"] = LocalTimeNow();
  line["class"] = std::string(className);
  line["method"] = std::string(method);
  line["args"] = args;
  // Broken UTF-8 from the game is replaced rather than allowed to stop the record.
  std::string text = DumpJson(line);

  std::lock_guard lock(mutex_);
  lastLine_ = text;
  if (path_.empty() || failed_) return;
  if (!OpenFor(text.size() + 1)) {
    failed_ = true;
    Log::Error("events log cannot be opened for writing: " + path_);
    return;
  }
  file_ << text << '\n';
  file_.flush();
  size_ += text.size() + 1;
  if (!file_) {
    failed_ = true;
    Log::Error("events log cannot be written: " + path_);
  }
}

std::string DesktopEventLog::LastLine() const {
  std::lock_guard lock(mutex_);
  return lastLine_;
}

}  // namespace eng
