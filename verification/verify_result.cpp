/*
 * Turns the service's answer text into a result, or into nothing plus a reason. Read checks the
 * outer object, then the two texts, then the optional records, and stops at the first misfit. A
 * missing "code" is no error here: it stays empty, and Verified then says no.
 */
#include "verification/verify_result.h"

#include "platform/base/json.h"

namespace parlor {
namespace {

// False means a wrong kind only. A missing key returns true and leaves the field as it was; a null
// is refused here, though ReadText takes it as missing.
bool ReadInt(const eng::Json& object, const char* name, int& field, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end()) return true;
  if (!found->is_number_integer()) {
    error = std::string("\"") + name + "\" is not a whole number";
    return false;
  }
  field = found->get<int>();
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
    error = "not JSON (" + parseError + ")";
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
    // A missing "adult" passes ReadInt and stays 0, which would read as a minor, so the presence
    // of both numbers is tested separately below. "birthday" may be missing.
    if (!ReadInt(*found, "valid", read.valid, error) || !ReadText(*found, "birthday", read.birthday, error) ||
        !ReadInt(*found, "adult", read.adult, error))
      return std::nullopt;
    // Without its two numbers the records say nothing.
    if (!found->contains("valid") || !found->contains("adult")) {
      error = "\"records\" lacks \"valid\" or \"adult\"";
      return std::nullopt;
    }
    // Stored only after every check, so a result that has records was really sent both numbers.
    answer.records = read;
  }
  return answer;
}

}  // namespace parlor
