#pragma once
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/native/java_bridge.h"

namespace eng {

// The desktop host's record of the calls its stand-in components receive: one JSON object per line,
// {"time", "class", "method", "args"}, texts kept readable (UTF-8, not escaped), flushed at once.
class DesktopEventLog {
 public:
  // A full log is moved to "<path>.1" (replacing the older one) and started anew, so at most twice
  // this is kept.
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;

  // An empty path keeps the record in memory only (the last line stays readable through LastLine()).
  explicit DesktopEventLog(std::string path, std::uintmax_t maxBytes = kMaxBytes);

  // Text arguments that hold a JSON object or array are written as that JSON, so a property map reads
  // as a map; other texts stay texts. Object arguments are written by the name the host gives them.
  void Append(std::string_view className, std::string_view method, const Json& args);

  const std::string& Path() const { return path_; }
  std::string LastLine() const;

  static Json ArgumentToJson(const JavaValue& value, const std::string& objectName);

 private:
  // Opens the file (making its folder), moving a full one aside first; false when it cannot be written.
  bool OpenFor(std::size_t lineBytes);

  std::string path_;
  std::uintmax_t maxBytes_;
  std::uintmax_t size_ = 0;
  mutable std::mutex mutex_;
  std::ofstream file_;
  bool failed_ = false;
  std::string lastLine_;
};

}  // namespace eng
