#include "data/log_line_catalogue.h"

#include <algorithm>

namespace parlor {
namespace {

std::vector<std::string> SplitAtMarks(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t mark = text.find("{}"); mark != std::string_view::npos; mark = text.find("{}", start)) {
    pieces.emplace_back(text.substr(start, mark - start));
    start = mark + 2;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

bool HasWideCharacter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

LogLineCatalogue LogLineCatalogue::Parse(std::string_view text, std::vector<std::string>* faults) {
  LogLineCatalogue catalogue;
  auto fault = [faults](int number, const std::string& what) {
    if (faults) faults->push_back("line " + std::to_string(number) + ": " + what);
  };
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      fault(number, "no tab between the phrase and its English");
      continue;
    }
    Entry entry{SplitAtMarks(line.substr(0, tab)), SplitAtMarks(line.substr(tab + 1))};
    if (entry.phrasePieces.size() != entry.englishPieces.size()) {
      fault(number, "the phrase and its English have a different number of {} marks");
      continue;
    }
    const bool blankPhrase = std::all_of(entry.phrasePieces.begin(), entry.phrasePieces.end(),
                                         [](const std::string& piece) { return piece.empty(); });
    if (blankPhrase || entry.phrasePieces.front().empty()) {
      fault(number, "the phrase must start with a fixed text");
      continue;
    }
    catalogue.entries.push_back(std::move(entry));
  }
  // Longer phrases first, so a phrase that holds a shorter one wins.
  std::stable_sort(catalogue.entries.begin(), catalogue.entries.end(), [](const Entry& a, const Entry& b) {
    return a.phrasePieces.front().size() > b.phrasePieces.front().size();
  });
  return catalogue;
}

std::string LogLineCatalogue::Translate(std::string_view line) const {
  std::string result(line);
  if (!HasWideCharacter(line)) return result;
  // Each pass replaces one phrase; a line holds a handful at most.
  for (std::size_t pass = 0; pass < entries.size() && TranslateOnce(result); ++pass) {}
  return result;
}

bool LogLineCatalogue::TranslateOnce(std::string& line) const {
  return std::any_of(entries.begin(), entries.end(), [&line](const Entry& entry) { return ReplaceEntry(entry, line); });
}

bool LogLineCatalogue::ReplaceEntry(const Entry& entry, std::string& line) {
  const std::vector<std::string>& pieces = entry.phrasePieces;
  const std::size_t first = line.find(pieces.front());
  if (first == std::string::npos) return false;
  // Find each later piece after the one before it; what lies between is the varying part.
  std::vector<std::string> varying;
  std::size_t cursor = first + pieces.front().size();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const bool last = i + 1 == pieces.size();
    std::size_t at = pieces[i].empty() ? (last ? line.size() : std::string::npos) : line.find(pieces[i], cursor);
    if (at == std::string::npos) return false;
    varying.push_back(line.substr(cursor, at - cursor));
    cursor = at + pieces[i].size();
  }
  std::string english = entry.englishPieces.front();
  for (std::size_t i = 0; i < varying.size(); ++i) english += varying[i] + entry.englishPieces[i + 1];
  line.replace(first, cursor - first, english);
  return true;
}

}  // namespace parlor
