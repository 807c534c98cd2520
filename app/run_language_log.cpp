#include "app/run_language_log.h"

#include <memory>
#include <optional>
#include <vector>

#include "data/log_line_catalogue.h"
#include "platform/base/log.h"
#include "platform/services/file_system.h"

namespace parlor {

void RunLanguageLog::InstallFor(const std::string& language) {
  if (language.rfind("Chinese", 0) == 0) {
    Remove();
    return;
  }
  const std::string path = eng::FileSystem::AssetsDir() + "/Local/LogLines.txt";
  const std::optional<std::string> text = eng::FileSystem::ReadText(path);
  if (!text) {
    eng::Log::Warning("the log's English wording " + path + " cannot be read; log lines stay as they are");
    return;
  }
  std::vector<std::string> faults;
  auto catalogue = std::make_shared<const LogLineCatalogue>(LogLineCatalogue::Parse(*text, &faults));
  for (const std::string& fault : faults) eng::Log::Warning(path + " " + fault + " (left out)");
  eng::Log::SetTranslator([catalogue](std::string_view line) { return catalogue->Translate(line); });
}

void RunLanguageLog::Remove() { eng::Log::SetTranslator({}); }

}  // namespace parlor
