#include "data/text_table_check.h"

#include <vector>

#include "data/config_parser.h"
#include "data/data_validator.h"
#include "data/text_table_parser.h"

namespace parlor {
namespace {

const char* const kFile = "MultiLanguage.txt";
const std::vector<std::string> kLanguages = {"ChineseSimplified", "English", "Thai"};

}  // namespace

int TextTableCheck::Check(const std::string& whole, FaultList& faults, KeysByLanguage* keys) {
  std::string_view text = whole;
  if (ConfigParser::SkipByteOrderMark(text))
    faults.Warn(std::string(kFile) + ": starts with a byte-order mark; the game skips it");
  if (text.find("\r\n") != std::string_view::npos)
    faults.Warn(std::string(kFile) + ": has CR LF line ends; the game reads them as plain line feeds");
  std::vector<std::string_view> lines = TextTableParser::Lines(text);
  std::vector<std::string_view> header = TextTableParser::Split(lines[0], '\t');
  std::vector<std::string> languages(header.begin() + 1, header.end());
  if (languages != kLanguages) {
    std::string named;
    for (const auto& l : languages) named += (named.empty() ? "" : ", ") + l;
    faults.Add(std::string(kFile) + ": line 1: the header names the languages " + FaultList::Quote(named, 80) +
               "; it must name ChineseSimplified, English, Thai in that order");
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.size() < 2) continue;
    std::string at = std::string(kFile) + ": line " + std::to_string(i + 1) + ": ";
    if (FirstInvalidUtf8(line) != std::string_view::npos) {
      faults.Add(at + "not valid UTF-8");
      continue;
    }
    std::vector<std::string_view> cells = TextTableParser::Split(line, '\t');
    if (!TextTableParser::IsKey(cells[0]))
      faults.Add(at + "the key " + FaultList::Quote(cells[0]) + " is not ID_ and a number");
    if (cells.size() > header.size()) {
      faults.Add(at + "has " + std::to_string(cells.size()) + " cells but the header " + std::to_string(header.size()));
    }
    for (std::size_t c = 1; c < cells.size() && c < header.size(); ++c) {
      if (cells[c].empty()) faults.Add(at + "the text for " + FaultList::Quote(header[c]) + " is empty");
    }
  }
  int count = 0;
  // The game reads the table in one of these languages; a junk header could name thousands.
  for (const std::string& language : kLanguages) {
    auto table = TextTableParser::Parse(text, language, kFile);
    table.notes.clear();
    faults.AddAll(table.faults);
    if (!table.Ok()) continue;
    count = static_cast<int>(table.value.texts.size());
    if (keys) {
      auto& present = (*keys)[language];
      for (const auto& entry : table.value.texts) present.insert(entry.first);
    }
    for (const std::string& key : DataValidator::RequiredTextKeys()) {
      if (!table.value.texts.count(key)) faults.Add(std::string(kFile) + ": the key " + key + " is missing");
    }
  }
  if (languages.empty()) faults.Add(std::string(kFile) + ": line 1: the header names no language");
  return count;
}

std::size_t TextTableCheck::FirstInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return i;
    unsigned int code = length == 1 ? byte : byte & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
    static const unsigned int kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace parlor
