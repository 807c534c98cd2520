#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

namespace parlor {

using eng::Json;

// Turns a configuration text into JSON without ever throwing, refusing texts nested too deeply.
class JsonText {
 public:
  static constexpr int kMaxDepth = 64;

  // The JSON value of text, or nothing with a fault ("<file>: <what is wrong>") added to faults.
  // A text holding only white space gives a null value. A member given twice in one object is a
  // fault too (the reader would silently keep one of them).
  static std::optional<Json> Parse(std::string_view text, std::string_view file, std::vector<std::string>& faults);

  // Deepest nesting of arrays and objects, counting brackets outside strings (0 for a plain value).
  static int NestingDepth(std::string_view text);

  // One line per member given twice in an object of a well-formed text: its place, name, line and column.
  static std::vector<std::string> DuplicateMembers(std::string_view text);
};

}  // namespace parlor
