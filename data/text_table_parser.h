#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/parse_result.h"

namespace parlor {

// Reads the text table "MultiLanguage.txt": a header line naming the language columns, then one
// line per key with its texts, cells split by tabs. The localization manager keeps the result.
class TextTableParser {
 public:
  struct Table {
    std::vector<std::string> header;  // cell 0 heads the keys, then one cell per language
    std::size_t column = 1;           // the header cell of the language in use
    std::unordered_map<std::string, std::string> texts;
  };

  // The texts of the column whose header begins with language; when none does, the Chinese column
  // for another Chinese language and the English column for any other (the first language column
  // when the table has neither). A repeated key or a line without a text for that column fails the table; the
  // texts read before that line stay in the result. A byte-order mark and CR LF line ends are read
  // past, with a note.
  static ParseResult<Table> Parse(std::string_view text, std::string_view language,
                                  std::string_view file = "MultiLanguage.txt");

  // "ID_" and a number: the form of every key of the table.
  static bool IsKey(std::string_view text);

  static std::size_t ColumnFor(const std::vector<std::string>& header, std::string_view language);

  // The lines of the table, each without the carriage return of a CR LF line end.
  static std::vector<std::string_view> Lines(std::string_view text);

  // The pieces of text between separators (one piece for a text without any).
  static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace parlor
