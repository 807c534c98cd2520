#pragma once
#include <cstdint>
#include <string_view>

namespace parlor {

// The build environment: selects logging and the asset-server path.
enum class Environment : std::int32_t { Dev = 0, Production = 1 };

// The member name, as it appears in texts such as the asset-server path.
constexpr std::string_view EnvironmentName(Environment environment) {
  switch (environment) {
    case Environment::Dev:
      return "Dev";
    case Environment::Production:
      return "Production";
  }
  return "Production";
}

}  // namespace parlor
