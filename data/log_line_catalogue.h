#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace parlor {

// The English wording of the game's fixed Chinese log lines, so a run in another language logs
// lines its reader can follow. Each entry is a phrase and its English; "{}" in both stands for the
// part of the line that varies (a number, a name), carried over as it is.
class LogLineCatalogue {
 public:
  // Reads "LogLines.txt": one "phrase<TAB>English" per line; "#" starts a comment. A line that
  // cannot be read is left out and named in `faults` ("line 7: ...").
  static LogLineCatalogue Parse(std::string_view text, std::vector<std::string>* faults = nullptr);

  // The line with every known phrase in English; a line with none is returned as it is.
  std::string Translate(std::string_view line) const;
  bool Empty() const { return entries.empty(); }

 private:
  struct Entry {
    // The phrase split at its "{}" marks, and the English split the same way.
    std::vector<std::string> phrasePieces;
    std::vector<std::string> englishPieces;
  };
  bool TranslateOnce(std::string& line) const;
  static bool ReplaceEntry(const Entry& entry, std::string& line);

  std::vector<Entry> entries;
};

}  // namespace parlor
