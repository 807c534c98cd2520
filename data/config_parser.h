#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_model.h"
#include "data/draw_color_bean.h"
#include "data/level_config_data.h"
#include "data/parse_result.h"
#include "data/task_data.h"

namespace parlor {

// The parsers of the configuration texts. Each takes the whole text and never throws; a fault
// names the file, the place in it and what is wrong.
class ConfigParser {
 public:
  // "MainConfig.json". A text that holds nothing (empty, blank or null) gives every default.
  static ParseResult<ConfigModel> ParseConfig(std::string_view text, std::string_view file = "MainConfig.json");

  // "LevelConfig.json": level index -> level, each already through Init(). The indices must run
  // 0..N-1, and every level needs three values in TargetColor, YinYingColor and OriginColorNum.
  static ParseResult<std::map<int, LevelConfigData>> ParseLevelConfig(std::string_view text,
                                                                      std::string_view file = "LevelConfig.json");

  // "TaskConfig.json"; at least one conversation.
  static ParseResult<TaskData> ParseTaskConfig(std::string_view text, std::string_view file = "TaskConfig.json");

  // A level's colour table. Never fails: an unreadable colour becomes (0, 0, 0, 0) at its place,
  // is logged as a warning and noted; the rest of the table is still read.
  static ParseResult<std::vector<DrawColorBean>> ParseColorInfoFile(std::string_view text,
                                                                    std::string_view file = "colour table");
  // The same without writing to the log; `lines`, when given, gets each entry's line in the file.
  static ParseResult<std::vector<DrawColorBean>> ReadColorTable(std::string_view text, std::string_view file,
                                                                std::vector<int>* lines = nullptr);

  // A level index written as a plain decimal number ("0", "12"; not "01", "+1" or " 1").
  static bool ParseLevelKey(const std::string& key, int& index);

  // A decimal whole number with optional sign and surrounding spaces, as the colour tables hold them.
  static bool ParseCellInt(std::string_view cell, int& value);

  // Drops a UTF-8 byte-order mark at the start of a text file; true when there was one.
  static bool SkipByteOrderMark(std::string_view& text);
};

}  // namespace parlor
