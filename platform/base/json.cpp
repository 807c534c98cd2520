#include "platform/base/json.h"

namespace eng {
namespace {

// Keeps "line 2, column 7: syntax error ..." out of the reader's longer message, and drops its tag
// ("[json.exception.parse_error.101] ") from the messages that name no place.
std::string Readable(const std::string& what) {
  std::size_t at = what.find("line ");
  if (at != std::string::npos) return what.substr(at);
  const std::size_t end = what.find("] ");
  return what.starts_with("[json.exception.") && end != std::string::npos ? what.substr(end + 2) : what;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = Readable(e.what());
  }
  return std::nullopt;
}

std::string DumpJson(const Json& value, int indent) {
  try {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}

}  // namespace eng
