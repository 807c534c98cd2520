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

  int Levels() const { return levels_; }
  int ColourTables() const { return static_cast<int>(tables_.size()); }

 private:
  void CheckLevel(int index, const LevelConfigData& level, const Json* raw, const FileSource& read);
  void CheckColour(const std::string& at, const char* name, const std::vector<int>& rgb);
  void CheckIndex(const std::string& at, const char* name, int value, int count, bool noneAllowed);
  void CheckPositions(const std::string& at, const char* name, const std::vector<int>& positions, int count,
                      const char* what);
  void CheckColourTable(const std::string& at, int index, const std::string& colorName, const FileSource& read);
  void Fault(const std::string& at, const std::string& what) { faults_.Add(at + what); }

  const VariantCounts& counts_;
  FaultList& faults_;
  int levels_ = 0;
  std::set<std::string> tables_;
};

}  // namespace parlor
