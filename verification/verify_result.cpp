#include "verification/verify_result.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "platform/base/json.h"

namespace parlor {
namespace {

bool ReadInt(const eng::Json& object, const char* name, int& field, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end()) return true;
  if (!found->is_number_integer()) {
    error = std::string("\"") + name + "\" is not a whole number";
    return false;
  }
  // Read wide and checked, so a number past the int range cannot wrap round to 1.
  const bool fits = found->is_number_unsigned()
                        ? found->get<std::uint64_t>() <= std::uint64_t{INT_MAX}
                        : found->get<std::int64_t>() >= INT_MIN && found->get<std::int64_t>() <= INT_MAX;
  if (!fits) {
    error = std::string("\"") + name + "\" is outside the range of whole numbers the game keeps";
    return false;
  }
  field = static_cast<int>(found->get<std::int64_t>());
  return true;
}

bool ReadText(const eng::Json& object, const char* name, std::string& field, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return true;
  if (!found->is_string()) {
    error = std::string("\"") + name + "\" is not a text";
    return false;
  }
  field = found->get<std::string>();
  return true;
}

}  // namespace

std::optional<result> result::Read(std::string_view text, std::string& error) {
  std::string parseError;
  const std::optional<eng::Json> json = eng::ParseJson(text, &parseError);
  if (!json) {
    // The reader's message quotes what it last read, which may be an echo of the request: only
    // the place is kept.
    const std::string place = parseError.starts_with("line ") ? parseError.substr(0, parseError.find(':')) : "";
    error = place.empty() ? "not JSON" : "not JSON (" + place + ")";
    return std::nullopt;
  }
  if (!json->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  result answer;
  if (!ReadText(*json, "code", answer.code, error) || !ReadText(*json, "msg", answer.msg, error)) return std::nullopt;
  const auto found = json->find("records");
  if (found != json->end() && !found->is_null()) {
    if (!found->is_object()) {
      error = "\"records\" is not an object";
      return std::nullopt;
    }
    ::parlor::records read;
    if (!ReadInt(*found, "valid", read.valid, error) || !ReadText(*found, "birthday", read.birthday, error) ||
        !ReadInt(*found, "adult", read.adult, error))
      return std::nullopt;
    // Without its two numbers the records say nothing.
    if (!found->contains("valid") || !found->contains("adult")) {
      error = "\"records\" lacks \"valid\" or \"adult\"";
      return std::nullopt;
    }
    answer.records = read;
  }
  return answer;
}

std::string result::WhyNotVerified(std::initializer_list<std::string_view> typed) const {
  if (code == "6000") return records ? "code 6000 with \"valid\" other than 1" : "code 6000 without records";
  if (code.empty()) return "no code";
  const bool shortNumber =
      code.size() <= 6 && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); });
  const bool typedIt = std::any_of(typed.begin(), typed.end(),
                                   [&](std::string_view text) { return text.find(code) != std::string_view::npos; });
  if (shortNumber && !typedIt) return "code " + code;
  return "a code of " + std::to_string(code.size()) + " bytes that is not 6000";
}

}  // namespace parlor
