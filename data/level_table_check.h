#pragma once
#include <set>
#include <string>
#include <vector>

#include "data/fault_list.h"
#include "data/file_source.h"
#include "data/json_text.h"
#include "data/level_config_data.h"
#include "data/variant_counts.h"

namespace parlor {

// Checks "LevelConfig.json" and the colour table of each level: kinds, recipes the board can
// complete, variant indices within the art, ad positions within the steps and cards.
class LevelTableCheck {
 public:
  LevelTableCheck(const VariantCounts& counts, FaultList& faults) : counts_(counts), faults_(faults) {}

  void Check(const std::string& text, const FileSource& read);
  // The same rules for `count` made levels from `first` on, each with its made colour table, and the
  // rules of made levels: 2 or 3 drops, the target the recipe's mix, the shading colour the target's.
  void CheckMade(int first, int count);

  int Levels() const { return levels_; }
  int MadeLevels() const { return made_; }
  int ColourTables() const { return static_cast<int>(tables_.size()); }

 private:
  void CheckLevel(int index, const LevelConfigData& level, const Json* raw, const FileSource& read);
  // Everything but the colour table; `raw` (the level's JSON, when there is one) says which members are given.
  void CheckMembers(const std::string& at, int index, const LevelConfigData& level, const Json* raw);
  void CheckColour(const std::string& at, const char* name, const std::vector<int>& rgb);
  void CheckIndex(const std::string& at, const char* name, int value, int count, bool noneAllowed);
  void CheckPositions(const std::string& at, const char* name, const std::vector<int>& positions, int count,
                      const char* what);
  void CheckColourTable(const std::string& at, int index, const std::string& colorName, const FileSource& read);
  void Fault(const std::string& at, const std::string& what) { faults_.Add(at + what); }

  const VariantCounts& counts_;
  FaultList& faults_;
  int levels_ = 0;
  int made_ = 0;
  std::set<std::string> tables_;
};

}  // namespace parlor
