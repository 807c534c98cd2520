#include "data/data_validator.h"

#include <algorithm>
#include <exception>

#include "data/chat_composer.h"
#include "data/config_parser.h"
#include "data/fault_list.h"
#include "data/level_maker.h"
#include "data/level_table_check.h"
#include "data/text_table_check.h"
#include "data/text_table_parser.h"
#include "platform/services/file_system.h"

namespace parlor {
namespace {

void CheckMainConfig(const std::string& text, FaultList& faults) {
  auto parsed = ConfigParser::ParseConfig(text);
  faults.AddAll(parsed.faults);
  faults.AddAll(parsed.notes);
  if (!parsed.Ok()) return;
  faults.AddAll(parsed.value.MendAdFields());
}

// Returns the number of conversations.
int CheckTaskConfig(const std::string& text, const TextTableCheck::KeysByLanguage& texts, FaultList& faults) {
  auto parsed = ConfigParser::ParseTaskConfig(text);
  faults.AddAll(parsed.faults);
  faults.AddAll(parsed.notes);
  const auto& chats = parsed.value.careDescribeData;
  // Every level's chat picks one conversation, so an empty list leaves the chat screen nothing to tell.
  if (parsed.faults.empty() && chats.empty())
    faults.Add("TaskConfig.json: /careDescribeData: holds no conversation; every level's chat needs one");
  for (std::size_t i = 0; i < chats.size(); ++i) {
    std::string at = "TaskConfig.json: /careDescribeData/" + std::to_string(i);
    if (chats[i].empty()) faults.Add(at + ": an empty conversation shows nothing");
    for (std::size_t j = 0; j < chats[i].size(); ++j) {
      const std::string& line = chats[i][j];
      std::string tag = line.substr(0, 3);
      if (tag == ChatComposer::kWantMarker) {
        if (line.size() > 3)
          faults.Add(at + "/" + std::to_string(j) + ": a <W> line stands for her want and takes no text");
      } else if (tag != "<S>" && tag != "<M>" && tag != "<C>") {
        faults.Add(at + "/" + std::to_string(j) + ": begins with " + FaultList::Quote(tag) +
                   ", not <S>, <M>, <W> or <C>; the chat skips the line");
      } else if (tag != "<C>" && line.size() == 3) {
        faults.Add(at + "/" + std::to_string(j) + ": a " + tag + " line without text shows an empty bubble");
      } else if (TextTableParser::IsKey(std::string_view(line).substr(3))) {
        // A language whose table did not read has its own fault already.
        const std::string key = line.substr(3);
        for (const auto& [language, keys] : texts)
          if (!keys.count(key))
            faults.Add(at + "/" + std::to_string(j) + ": the text key " + key + " is not in MultiLanguage.txt for " +
                       language);
      }
    }
  }
  return static_cast<int>(chats.size());
}

}  // namespace

DataValidator::DataValidator(VariantCounts counts) : counts_(counts) {}

DataValidator::Report DataValidator::Validate(const std::string& dir) const {
  if (!eng::FileSystem::IsDirectory(dir)) {
    Report report;
    report.faults.push_back(dir + ": not a folder");
    return report;
  }
  FileSource read = [&dir](const std::string& name, std::string& why) -> std::optional<std::string> {
    auto path = eng::FileSystem::SafeJoin(dir, name);
    if (!path) return std::nullopt;
    // Only a regular file of a sensible size is read: a pipe would hang the check, a device flood it.
    why = eng::FileSystem::CheckDataFile(*path, kMaxFileBytes);
    if (!why.empty()) return std::nullopt;
    return eng::FileSystem::ReadText(*path);
  };
  return ValidateFiles(read, dir);
}

DataValidator::Report DataValidator::ValidateFiles(const FileSource& read, const std::string& label) const {
  FaultList faults(kMaxFaults);
  int keys = 0;
  int chats = 0;
  TextTableCheck::KeysByLanguage texts;
  LevelTableCheck levels(counts_, faults);
  try {
    auto readOrFault = [&](const std::string& name) {
      std::string why;
      auto text = read(name, why);
      if (!text) faults.Add(name + ": cannot be read (" + (why.empty() ? "missing?" : why) + ")");
      return text;
    };
    if (auto text = readOrFault("MainConfig.json")) CheckMainConfig(*text, faults);
    if (auto text = readOrFault("MultiLanguage.txt")) keys = TextTableCheck::Check(*text, faults, &texts);
    if (auto text = readOrFault("TaskConfig.json")) chats = CheckTaskConfig(*text, texts, faults);
    if (auto text = readOrFault("LevelConfig.json")) levels.Check(*text, read);
    // The made levels follow the table's last; a sample of them meets the same rules.
    if (levels.Levels() > 0) levels.CheckMade(levels.Levels(), kMadeLevelSample);
  } catch (const std::exception& e) {
    faults.Add(label + ": the check stopped: " + e.what());
  }
  Report report;
  report.faults = faults.Lines();
  report.warnings = faults.Warnings();
  if (report.Ok()) {
    report.summary = label + ": all good: " + std::to_string(levels.Levels()) + " levels, " +
                     std::to_string(levels.ColourTables()) + " colour tables, " + std::to_string(levels.MadeLevels()) +
                     " made levels, " + std::to_string(chats) + " conversations, " + std::to_string(keys) +
                     " texts in 3 languages";
  }
  return report;
}

int DataValidator::BestRecipeProgress(const std::vector<int>& recipe) {
  if (recipe.size() != 3) return 0;
  long long sum = 0LL + recipe[0] + recipe[1] + recipe[2];
  int step = sum > 0 ? static_cast<int>(100 / sum) : 0;
  int best = 0;
  // Every state of the board is a list of at most three drops; try them all.
  for (int length = 1; length <= 3; ++length) {
    int combinations = length == 1 ? 3 : length == 2 ? 9 : 27;
    for (int code = 0; code < combinations; ++code) {
      int counted[3] = {0, 0, 0};
      int progress = 0;
      for (int d = 0, rest = code; d < length; ++d, rest /= 3) {
        int colour = rest % 3;
        if (++counted[colour] <= recipe[colour] && recipe[colour] != 0) progress += step;
      }
      best = std::max(best, progress >= 99 ? 100 : progress);
    }
  }
  return best;
}

const std::vector<std::string>& DataValidator::RequiredTextKeys() {
  static const std::vector<std::string> kKeys = [] {
    std::vector<std::string> keys = {"ID_101", "ID_102", "ID_103", "ID_104", "ID_124", "ID_138",
                                     "ID_141", "ID_142", "ID_143", "ID_144", "ID_164", "ID_165"};
    // The made levels' chats are put together from these.
    for (std::string& key : LevelMaker::ChatKeys()) keys.push_back(std::move(key));
    // Every chat names what she wants with one of these.
    for (std::string& key : ChatComposer::WantKeys()) keys.push_back(std::move(key));
    return keys;
  }();
  return kKeys;
}

int ValidateDataMain(const std::string& dir, std::ostream& out) {
  try {
    DataValidator::Report report = DataValidator().Validate(dir);
    for (const std::string& warning : report.warnings) out << "warning: " << warning << "\n";
    if (report.Ok()) {
      out << report.summary << "\n";
      return 0;
    }
    for (const std::string& fault : report.faults) out << fault << "\n";
  } catch (const std::exception& e) {
    out << dir << ": the check stopped: " << e.what() << "\n";
  } catch (...) {
    out << dir << ": the check stopped\n";
  }
  return 1;
}

}  // namespace parlor
