#pragma once
#include <optional>
#include <string>
#include <vector>

namespace parlor {

// A list of layer names in the character description; absent when the description has no such member.
using DescNameList = std::optional<std::vector<std::string>>;

}  // namespace parlor
