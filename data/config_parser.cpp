#include "data/config_parser.h"

#include <cctype>
#include <climits>

#include "data/fault_list.h"
#include "data/json_text.h"
#include "platform/base/json_field_reader.h"
#include "platform/base/log.h"

namespace parlor {
namespace {

// Reads a whole file's JSON object into a record; blank gives the record's defaults.
template <class Record>
void ReadTopLevel(std::string_view text, std::string_view file, ParseResult<Record>& result, bool blankIsDefault) {
  std::string name(file);
  auto json = JsonText::Parse(text, file, result.faults);
  if (!json) return;
  if (json->is_null()) {
    if (!blankIsDefault) result.faults.push_back(name + ": is empty");
    return;
  }
  if (!json->is_object()) {
    result.faults.push_back(name + ": expected an object, found " + eng::JsonFieldReader::Describe(*json));
    return;
  }
  eng::JsonFieldReader reader(*json, name, "", result.faults, &result.notes);
  result.value.Read(reader);
  reader.Finish();
}

// Whether a fault already names the member or a place inside it.
bool AlreadyFaulted(const std::vector<std::string>& faults, const std::string& path) {
  for (const std::string& fault : faults)
    if (fault.find(" " + path + ":") != std::string::npos || fault.find(" " + path + "/") != std::string::npos)
      return true;
  return false;
}

void RequireThree(const eng::JsonFieldReader& reader, const char* name, const std::vector<int>& values,
                  const std::vector<std::string>& faults) {
  // A member the reader already refused is reported once, by the reader.
  if (AlreadyFaulted(faults, reader.PathOf(name))) return;
  if (!reader.Has(name)) {
    reader.AddFault(reader.PathOf(name), "missing; it needs three values");
  } else if (values.size() != 3) {
    reader.AddFault(reader.PathOf(name), "holds " + std::to_string(values.size()) + " values; it needs three");
  }
}

}  // namespace

ParseResult<ConfigModel> ConfigParser::ParseConfig(std::string_view text, std::string_view file) {
  ParseResult<ConfigModel> result;
  ReadTopLevel(text, file, result, true);
  return result;
}

ParseResult<std::map<int, LevelConfigData>> ConfigParser::ParseLevelConfig(std::string_view text,
                                                                           std::string_view file) {
  ParseResult<std::map<int, LevelConfigData>> result;
  std::string name(file);
  auto json = JsonText::Parse(text, file, result.faults);
  if (!json) return result;
  if (!json->is_object()) {
    result.faults.push_back(
        name + (json->is_null() ? ": is empty"
                                : ": expected an object of levels, found " + eng::JsonFieldReader::Describe(*json)));
    return result;
  }
  for (const auto& [key, levelJson] : json->items()) {
    int index = 0;
    if (!ParseLevelKey(key, index)) {
      result.faults.push_back(name + ": the key " + FaultList::Quote(key) + " is not a level index (0, 1, 2 ...)");
      continue;
    }
    std::string path = "/" + key;
    if (!levelJson.is_object()) {
      result.faults.push_back(name + ": " + path + ": expected a level object, found " +
                              eng::JsonFieldReader::Describe(levelJson));
      continue;
    }
    eng::JsonFieldReader reader(levelJson, name, path, result.faults, &result.notes);
    LevelConfigData level;
    level.Read(reader);
    reader.Finish();
    // The mixing board reads three values of each of these without looking.
    RequireThree(reader, "TargetColor", level.TargetColor, result.faults);
    RequireThree(reader, "YinYingColor", level.YinYingColor, result.faults);
    RequireThree(reader, "OriginColorNum", level.OriginColorNum, result.faults);
    result.value[index] = std::move(level);
  }
  if (result.value.empty() && result.faults.empty()) result.faults.push_back(name + ": holds no level");
  int count = static_cast<int>(json->size());
  for (int i = 0; i < count && result.Ok(); ++i) {
    if (!result.value.count(i)) {
      result.faults.push_back(name + ": level " + std::to_string(i) + " is missing; levels must be numbered 0 to " +
                              std::to_string(count - 1) + " without gaps");
    }
  }
  for (auto& [index, level] : result.value) level.Init();
  return result;
}

ParseResult<TaskData> ConfigParser::ParseTaskConfig(std::string_view text, std::string_view file) {
  ParseResult<TaskData> result;
  ReadTopLevel(text, file, result, false);
  if (result.Ok() && result.value.careDescribeData.empty()) {
    result.faults.push_back(std::string(file) + ": /careDescribeData: holds no conversation");
  }
  return result;
}

ParseResult<std::vector<DrawColorBean>> ConfigParser::ParseColorInfoFile(std::string_view text, std::string_view file) {
  auto result = ReadColorTable(text, file);
  for (const std::string& note : result.notes) eng::Log::Warning(note);
  eng::Log::Info("ParseColorInfoFile End");
  return result;
}

ParseResult<std::vector<DrawColorBean>> ConfigParser::ReadColorTable(std::string_view text, std::string_view file,
                                                                     std::vector<int>* lines) {
  ParseResult<std::vector<DrawColorBean>> result;
  if (SkipByteOrderMark(text)) result.notes.push_back(std::string(file) + ": starts with a byte-order mark; skipped");
  int row = 0;
  int lineNumber = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    int pieceLine = lineNumber;
    if (end < text.size() && text[end] == '\n') ++lineNumber;
    start = end + 1;
    // Empty pieces between line breaks are not rows; a line of nothing but quotes still is one.
    if (piece.empty()) continue;
    std::string line;
    for (char c : piece) {
      if (c != '"') line += c;
    }
    std::vector<std::string> cells;
    std::size_t cellStart = 0;
    while (true) {
      std::size_t comma = line.find(',', cellStart);
      cells.push_back(line.substr(cellStart, comma == std::string::npos ? std::string::npos : comma - cellStart));
      if (comma == std::string::npos) break;
      cellStart = comma + 1;
    }
    int position = 0;
    for (std::size_t first = 0; first < cells.size(); first += 3) {
      if (cells[first].empty()) continue;
      int rgb[3] = {0, 0, 0};
      bool readable = first + 2 < cells.size();
      for (int k = 0; k < 3 && readable; ++k) readable = ParseCellInt(cells[first + k], rgb[k]);
      eng::Color color = readable ? eng::Color(float(rgb[0]), float(rgb[1]), float(rgb[2]), 1) : eng::Color::Clear();
      if (!readable) {
        std::string fault = std::string(file) + ": line " + std::to_string(pieceLine) + " (x " + std::to_string(row) +
                            ", y " + std::to_string(position) + "): needs three whole numbers, found ";
        std::string group;
        for (std::size_t k = first; k < first + 3 && k < cells.size(); ++k) group += (k > first ? "," : "") + cells[k];
        fault += FaultList::Quote(group);
        result.notes.push_back(fault);
      }
      result.value.emplace_back(row, position++, color);
      if (lines) lines->push_back(pieceLine);
    }
    ++row;
  }
  return result;
}

bool ConfigParser::SkipByteOrderMark(std::string_view& text) {
  if (!text.starts_with("\xEF\xBB\xBF")) return false;
  text.remove_prefix(3);
  return true;
}

bool ConfigParser::ParseLevelKey(const std::string& key, int& index) {
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return false;
  int value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  index = value;
  return true;
}

bool ConfigParser::ParseCellInt(std::string_view cell, int& value) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!cell.empty() && isSpace(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && isSpace(cell.back())) cell.remove_suffix(1);
  bool negative = false;
  if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) {
    negative = cell.front() == '-';
    cell.remove_prefix(1);
  }
  if (cell.empty()) return false;
  long long number = 0;
  for (char c : cell) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
    if (number > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) number = -number;
  if (number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace parlor
