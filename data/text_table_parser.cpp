#include "data/text_table_parser.h"

#include <optional>

#include "data/config_parser.h"

namespace parlor {
namespace {

// A backslash followed by n in a text is a line break.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

ParseResult<TextTableParser::Table> TextTableParser::Parse(std::string_view text, std::string_view language,
                                                           std::string_view file) {
  ParseResult<Table> result;
  Table& table = result.value;
  if (ConfigParser::SkipByteOrderMark(text))
    result.notes.push_back(std::string(file) + ": starts with a byte-order mark; skipped");
  std::vector<std::string_view> lines = Lines(text);
  if (text.find("\r\n") != std::string_view::npos)
    result.notes.push_back(std::string(file) + ": has CR LF line ends; read as plain line feeds");
  for (std::string_view cell : Split(lines[0], '\t')) table.header.emplace_back(cell);
  table.column = ColumnFor(table.header, language);
  std::string columnName = table.column < table.header.size() ? table.header[table.column] : "language column 1";
  std::unordered_map<std::string, std::size_t> lineOfKey;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() < 2) continue;
    std::vector<std::string_view> cells = Split(lines[i], '\t');
    std::string key(cells[0]);
    std::string place = std::string(file) + ": line " + std::to_string(i + 1) + " (" + key + "): ";
    if (cells.size() <= table.column) {
      result.faults.push_back(place + "has no text for " + columnName);
      return result;
    }
    auto [earlier, added] = lineOfKey.emplace(key, i + 1);
    if (!added) {
      result.faults.push_back(place + "the key is already on line " + std::to_string(earlier->second));
      return result;
    }
    table.texts.emplace(std::move(key), WithLineBreaks(cells[table.column]));
  }
  return result;
}

std::vector<std::string_view> TextTableParser::Lines(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // One carriage return at a line's end is the line end's, never the text's.
  for (std::string_view& line : lines)
    if (line.ends_with('\r')) line.remove_suffix(1);
  return lines;
}

std::vector<std::string_view> TextTableParser::Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::size_t TextTableParser::ColumnFor(const std::vector<std::string>& header, std::string_view language) {
  auto firstStartingWith = [&](std::string_view start) -> std::optional<std::size_t> {
    for (std::size_t i = 1; i < header.size(); ++i)
      if (header[i].starts_with(start)) return i;
    return std::nullopt;
  };
  if (auto own = firstStartingWith(language)) return *own;
  // A Chinese reader without a column of their own reads the Chinese one; everyone else reads English.
  const bool chinese = language.find("Chinese") != std::string_view::npos;
  return firstStartingWith(chinese ? "Chinese" : "English").value_or(1);
}

bool TextTableParser::IsKey(std::string_view text) {
  if (!text.starts_with("ID_") || text.size() == 3) return false;
  return text.substr(3).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace parlor
