/*
 * Wraps nlohmann's parser and printer so that a failure comes back as a value: nullopt with an
 * optional reason from parsing, the text null from printing.
 */
#include "platform/json.h"

namespace eng {
namespace {

// Keeps "line 2, column 7: syntax error ..." out of nlohmann's longer message.
std::string Readable(const std::string& what) {
  std::size_t at = what.find("line ");
  return at == std::string::npos ? what : what.substr(at);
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
    // With the replace handler, invalid UTF-8 prints as U+FFFD; the default handler would throw.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}

}  // namespace eng
