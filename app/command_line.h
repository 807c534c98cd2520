#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/run_options.h"

namespace parlor {

// The game's command line: every option the README lists, read into RunOptions.
class CommandLine {
 public:
  // Fills `options`; gives the exit code when the run ends here (--help, or a malformed command line,
  // which prints one line naming the fault).
  static std::optional<int> Parse(int argc, char** argv, RunOptions& options);

  // A malformed command line, settings file or script stops the run before anything is touched.
  static constexpr int kExitBadInput = 2;
  // Prints the one line that names the fault; gives kExitBadInput.
  static int BadInput(const std::string& line);

 private:
  // What the parser's own checks let through: NaN, bad counts, unknown languages, relative or
  // unwritable paths.
  static std::optional<int> CheckValues(RunOptions& options, const std::vector<std::string>& screenshotEvery);
};

}  // namespace parlor
