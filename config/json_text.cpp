#include "config/json_text.h"

#include <algorithm>
#include <cctype>

namespace parlor {

std::optional<Json> JsonText::Parse(std::string_view text, std::string_view file, std::vector<std::string>& faults) {
  std::string where(file);
  bool blank = std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  if (blank) return Json(nullptr);
  // The reader builds the whole tree, so a bracket bomb is stopped before it starts.
  if (NestingDepth(text) > kMaxDepth) {
    faults.push_back(where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }
  std::string error;
  auto json = eng::ParseJson(text, &error);
  if (!json) faults.push_back(where + ": broken JSON, " + error);
  return json;
}

// Runs on unchecked text, so surplus closing brackets are ignored and the kinds of bracket are not
// matched; the parser reports such errors later.
int JsonText::NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so \" does not end the string and brackets
      // within it stay uncounted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace parlor
