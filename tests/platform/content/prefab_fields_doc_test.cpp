// docs/prefabs.md lists the fields of the engine's components; the list must be the one they read.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/prefab_components.h"
#include "platform/scene/component_types.h"

namespace {

using FieldTable = std::map<std::string, std::set<std::string>>;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The field names of a table cell such as "points ([[x, y], …]), width (0.05), color": what each item
// between top-level commas starts with; "none: …" is no field at all.
std::set<std::string> FieldNames(const std::string& cell) {
  std::set<std::string> names;
  if (cell.rfind("none", 0) == 0) return names;
  std::vector<std::string> items(1);
  int depth = 0;
  for (char c : cell) {
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    if (c == ',' && depth == 0) items.emplace_back();
    else items.back() += c;
  }
  for (const std::string& item : items) {
    const std::string name = Trim(item).substr(0, Trim(item).find_first_of(" ("));
    if (!name.empty()) names.insert(name);
  }
  return names;
}

// The rows of the table under the heading "Engine components and their fields".
FieldTable DocumentedFields(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  bool inSection = false;
  FieldTable table;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Engine components and their fields";
    if (!inSection) continue;
    // The table ends at the first line after it that is not a row.
    if (line.rfind("|", 0) != 0) {
      if (!table.empty()) break;
      continue;
    }
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    std::string cell;
    while (std::getline(row, cell, '|')) cells.push_back(Trim(cell));
    if (cells.size() < 2 || cells[0] == "type" || cells[0].rfind("---", 0) == 0) continue;
    table[cells[0]] = FieldNames(cells[1]);
  }
  return table;
}

TEST(PrefabFieldsDoc, TheEngineTableListsExactlyTheFieldsEachComponentReads) {
  eng::PrefabComponents::RegisterAll();
  FieldTable registered;
  for (const auto& [type, fields] : eng::ComponentTypes::ListedFields())
    registered[type] = std::set<std::string>(fields.begin(), fields.end());
  const FieldTable documented = DocumentedFields(std::string(PARLOR_SOURCE_DIR) + "/docs/prefabs.md");
  ASSERT_FALSE(documented.empty()) << "docs/prefabs.md has no table of the engine's components";
  EXPECT_EQ(documented, registered);
}

}  // namespace
