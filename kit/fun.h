#pragma once
#include <string>
#include <string_view>

#include "kit/environment.h"

namespace parlor {

// Game-wide logging: information lines only in the Dev environment, warnings and errors always.
class Fun {
 public:
  // The root object's environment while it exists; otherwise the one set here (Production at first).
  static void SetEnvironment(Environment environment);
  static Environment CurrentEnvironment();

  // An information line, written only in the Dev environment.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace parlor
