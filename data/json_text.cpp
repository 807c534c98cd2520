#include "data/json_text.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace parlor {

std::optional<Json> JsonText::Parse(std::string_view text, std::string_view file, std::vector<std::string>& faults) {
  std::string where(file);
  bool blank =
      std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  if (blank) return Json(nullptr);
  // The reader builds the whole tree, so a bracket bomb is stopped before it starts.
  if (NestingDepth(text) > kMaxDepth) {
    faults.push_back(where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return std::nullopt;
  }
  std::string error;
  auto json = eng::ParseJson(text, &error);
  if (!json) {
    faults.push_back(where + ": broken JSON, " + error);
    return json;
  }
  const std::vector<std::string> duplicates = DuplicateMembers(text);
  if (duplicates.empty()) return json;
  for (const std::string& duplicate : duplicates) faults.push_back(where + ": " + duplicate);
  return std::nullopt;
}

int JsonText::NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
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

std::vector<std::string> JsonText::DuplicateMembers(std::string_view text) {
  struct Container {
    bool object = false;
    std::string path;
    std::set<std::string> names;
    bool expectName = false;  // in an object, right after '{' or ','
    std::string name;         // the member whose value comes next
    int nextIndex = 0;        // the next element's index in a list
  };
  std::vector<std::string> found;
  std::vector<Container> open;
  int line = 1, column = 0;
  // The place of a value that starts now, inside the innermost container.
  auto valuePath = [&open]() -> std::string {
    if (open.empty()) return "";
    Container& c = open.back();
    return c.path + "/" + (c.object ? c.name : std::to_string(c.nextIndex++));
  };
  auto isDelimiter = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ':' || c == '{' || c == '}' || c == '[' ||
           c == ']' || c == '"';
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    } else if (c == '{' || c == '[') {
      Container next;
      next.path = valuePath();
      next.object = c == '{';
      next.expectName = next.object;
      open.push_back(std::move(next));
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',') {
      if (!open.empty()) open.back().expectName = open.back().object;
    } else if (c == '"') {
      const int startColumn = column;
      std::size_t end = i + 1;
      for (bool escaped = false; end < text.size(); ++end) {
        if (escaped) escaped = false;
        else if (text[end] == '\\') escaped = true;
        else if (text[end] == '"') break;
      }
      const std::string_view raw = text.substr(i, end - i + 1);
      column += static_cast<int>(end - i);
      i = end;
      if (open.empty() || !open.back().expectName) {
        valuePath();
        continue;
      }
      Container& object = open.back();
      object.expectName = false;
      object.name = std::string(raw.substr(1, raw.size() - 2));
      // Escapes spell the same name in other letters ("\u0054ype" is "Type").
      if (object.name.find('\\') != std::string::npos)
        if (auto decoded = eng::ParseJson(raw); decoded && decoded->is_string())
          object.name = decoded->get<std::string>();
      if (!object.names.insert(object.name).second) {
        found.push_back(object.path + "/" + object.name + ": the member \"" + object.name +
                        "\" is given twice (again at line " + std::to_string(line) + ", column " +
                        std::to_string(startColumn) + ")");
      }
    } else if (!isDelimiter(c) && (i == 0 || isDelimiter(text[i - 1]))) {
      // The first character of a number, true, false or null.
      valuePath();
    }
  }
  return found;
}

}  // namespace parlor
