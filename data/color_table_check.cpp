#include "data/color_table_check.h"

#include <map>
#include <utility>

#include "data/config_parser.h"

namespace parlor {
namespace {

constexpr int kRows = 3;
constexpr int kColours = 6;
const char* const kColourNames[kColours] = {"base 1", "base 2", "base 3", "mix 1+2", "mix 1+3", "mix 2+3"};

using Grid = std::map<std::pair<int, int>, eng::Color>;

bool InByteRange(float v) { return v >= 0 && v <= 255; }

// The places that must hold one and the same colour, and what that colour is.
struct SamePlaces {
  std::vector<std::pair<int, int>> places;
  const char* what;
};

const std::vector<SamePlaces>& SameColourRules() {
  static const std::vector<SamePlaces> kRules = {
      {{{0, 1}, {1, 0}}, "mix 1+2"},
      {{{0, 2}, {2, 0}}, "mix 1+3"},
      {{{1, 2}, {2, 1}}, "mix 2+3"},
      {{{2, 3}, {1, 4}, {0, 5}}, "the mix of all three"},
  };
  return kRules;
}

std::string Place(std::pair<int, int> p) {
  return "(x " + std::to_string(p.first) + ", y " + std::to_string(p.second) + ")";
}

}  // namespace

std::string ColorTableCheck::Describe(const eng::Color& c) {
  auto n = [](float v) { return std::to_string(static_cast<long long>(v)); };
  return "(" + n(c.r) + ", " + n(c.g) + ", " + n(c.b) + ")";
}

std::vector<std::string> ColorTableCheck::MissingBoardEntries(const std::vector<DrawColorBean>& table,
                                                              const std::string& file) {
  const std::pair<int, int> keys[kColours] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  std::vector<std::string> missing;
  for (int i = 0; i < kColours; ++i) {
    bool found = false;
    for (const DrawColorBean& bean : table) found = found || (bean.x == keys[i].first && bean.y == keys[i].second);
    if (!found)
      missing.push_back(file + ": no colour at " + Place(keys[i]) + ", which the board reads as " + kColourNames[i]);
  }
  return missing;
}

void ColorTableCheck::Check(const std::string& whole, const std::string& file, FaultList& faults) {
  std::string_view text = whole;
  if (ConfigParser::SkipByteOrderMark(text)) faults.Warn(file + ": starts with a byte-order mark; the game skips it");
  std::vector<int> lines;
  auto table = ConfigParser::ReadColorTable(text, file, &lines);
  faults.AddAll(table.notes);

  faults.AddAll(MissingBoardEntries(table.value, file));
  Grid grid;
  int rows = 0;
  std::map<int, int> coloursInRow;
  for (std::size_t i = 0; i < table.value.size(); ++i) {
    const DrawColorBean& bean = table.value[i];
    grid[{bean.x, bean.y}] = bean.mColor;
    rows = std::max(rows, bean.x + 1);
    coloursInRow[bean.x] = std::max(coloursInRow[bean.x], bean.y + 1);
    const eng::Color& c = bean.mColor;
    if (c.a != 0 && !(InByteRange(c.r) && InByteRange(c.g) && InByteRange(c.b))) {
      faults.Add(file + ": line " + std::to_string(lines[i]) + " " + Place({bean.x, bean.y}) + ": colour " +
                 Describe(c) + " goes beyond 0..255");
    }
  }
  if (rows > kRows) {
    faults.Add(file + ": has " + std::to_string(rows) + " rows; the board reads the first 3 only");
  }
  for (int x = 0; x < kRows; ++x) {
    int count = coloursInRow.count(x) ? coloursInRow[x] : 0;
    if (count < kColours) {
      faults.Add(file + ": row " + std::to_string(x) + " has " + std::to_string(count) +
                 " colours; it needs 6 (base 1, 2, 3 and the mixes 1+2, 1+3, 2+3, each with base " +
                 std::to_string(x + 1) + " added)");
    }
  }
  for (const SamePlaces& rule : SameColourRules()) {
    auto first = grid.find(rule.places[0]);
    if (first == grid.end()) continue;
    for (std::size_t i = 1; i < rule.places.size(); ++i) {
      auto other = grid.find(rule.places[i]);
      if (other != grid.end() && !(other->second == first->second)) {
        faults.Add(file + ": " + rule.what + " is " + Describe(first->second) + " at " + Place(rule.places[0]) +
                   " but " + Describe(other->second) + " at " + Place(rule.places[i]) +
                   "; the board only recognises a mix by its exact numbers");
      }
    }
  }
  // The board tells its base colours and two-colour mixes apart by their numbers alone.
  const std::pair<int, int> keys[kColours] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  for (int i = 0; i < kColours; ++i) {
    for (int j = i + 1; j < kColours; ++j) {
      auto a = grid.find(keys[i]);
      auto b = grid.find(keys[j]);
      if (a != grid.end() && b != grid.end() && a->second == b->second) {
        faults.Add(file + ": " + kColourNames[i] + " and " + kColourNames[j] + " are both " + Describe(a->second) +
                   "; the board could not tell them apart");
      }
    }
  }
}

}  // namespace parlor
