#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Objects keep their members in the order they were read or added.
using Json = nlohmann::ordered_json;

// Deeper texts are refused: copying, writing and comparing a value recurse once per level.
constexpr int kMaxJsonDepth = 256;

// Parses a JSON text without throwing. On failure returns nothing and, when asked, an error such as
// "line 3, column 14: unexpected '}'".
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Writes a value as JSON text (compact when indent < 0). Invalid UTF-8 in texts is replaced, not thrown.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace eng
