#pragma once
#include <string>

namespace parlor {

// The game's fixed log lines are Chinese; a run in any other language writes them in English.
class RunLanguageLog {
 public:
  // Installs the English wording for `language` unless it is a Chinese one (then nothing changes).
  static void InstallFor(const std::string& language);
  // The log writes lines as they are again.
  static void Remove();
};

}  // namespace parlor
