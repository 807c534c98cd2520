#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/file_source.h"
#include "data/variant_counts.h"

namespace parlor {

// Checks a folder of configuration files without starting the game: the four start-up files, the
// colour table of every level and a sample of the made levels past the table. Whatever the files hold,
// it reports and never crashes or hangs.
class DataValidator {
 public:
  struct Report {
    std::vector<std::string> faults;    // one line each: file, place, what is wrong
    std::vector<std::string> warnings;  // what the game reads past, once per file
    std::string summary;                // one line when there is no fault
    bool Ok() const { return faults.empty(); }
  };

  static constexpr std::size_t kMaxFaults = 200;
  // How many made levels, from the table's end on, the check makes and checks.
  static constexpr int kMadeLevelSample = 200;
  // No configuration file is larger (the loader refuses the same).
  static constexpr std::uint64_t kMaxFileBytes = 4u << 20;

  explicit DataValidator(VariantCounts counts = {});

  Report Validate(const std::string& dir) const;
  // The same for files given by name; label names the set in the summary.
  Report ValidateFiles(const FileSource& read, const std::string& label) const;

  // The best match percentage the mixing board can give for a recipe: it keeps the three latest
  // drops and adds 100 / (sum of counts) for every drop a colour still needs.
  static int BestRecipeProgress(const std::vector<int>& recipe);

  // The text keys the game looks up; each must be in the text table.
  static const std::vector<std::string>& RequiredTextKeys();

 private:
  VariantCounts counts_;
};

// `parlor --validate-data DIR`: prints the faults, or the summary, and returns the exit code.
int ValidateDataMain(const std::string& dir, std::ostream& out);

}  // namespace parlor
