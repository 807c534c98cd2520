#pragma once
#include <functional>
#include <optional>
#include <string>

namespace parlor {

// Gives the text of a configuration file by its name, or nothing (and why, when known) when it cannot
// be read. The data checks read through it, so they work on a folder or on texts held in memory alike.
using FileSource = std::function<std::optional<std::string>(const std::string& name, std::string& why)>;

}  // namespace parlor
