#include "data/config_mgr.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "data/app_const.h"
#include "data/color_table_check.h"
#include "data/config_parser.h"
#include "data/gp_localize_mgr.h"
#include "data/json_text.h"
#include "data/level_maker.h"
#include "kit/fun.h"
#include "kit/game_root.h"
#include "platform/base/json_field_reader.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"

namespace parlor {
namespace {

constexpr const char* kCacheFolder = "/download/";

std::string Describe(const eng::HttpResult& result) {
  switch (result.outcome) {
    case eng::HttpOutcome::Timeout:
      return "no answer within 2 s";
    case eng::HttpOutcome::ProtocolError:
      return "HTTP " + std::to_string(result.status);
    default:
      return result.error.empty() ? eng::HttpOutcomeName(result.outcome) : result.error;
  }
}

// A file address for a local path; characters a URL cannot carry are percent-encoded.
std::string FileUrl(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// Keeps what a parser built when it found no fault; otherwise says why and leaves `field` alone.
template <class T, class Field>
bool Accept(ParseResult<T> result, Field& field, std::string& fault) {
  if (!result.Ok()) {
    fault = result.Message();
    return false;
  }
  field = std::move(result.value);
  return true;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

// The caller hears of a file that cannot be used; without a listener it goes to the error log.
void Report(const ConfigMgr::Failure& onFailure, const std::string& line) {
  if (onFailure) onFailure(line);
  else Fun::LogError(line);
}

}  // namespace

eng::Routine ConfigMgr::OnInit(bool loadLocal) { co_await LoadAllConfig(loadLocal); }

eng::Routine ConfigMgr::LoadAllConfig(bool loadLocal) {
  startupFaults_.clear();
  // Counted from here, so a second scene start waits for its own four files.
  const int startCount = finishedNum_;
  Failure stop = [this](const std::string& line) {
    startupFaults_.push_back(line);
    Fun::LogError(line + "; the game cannot start");
  };
  co_await LoadRemoteFile(AppConst::AssetServerUrl(), "MainConfig.json", loadLocal, ParserOf(&ConfigMgr::ParseConfig),
                          stop);
  if (StartupFailed()) co_return;
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) {
    stop("configuration: no GameRoot to load on");
    co_return;
  }
  const std::pair<const char*, bool (ConfigMgr::*)(const std::string&, std::string&)> packedFiles[] = {
      {"MultiLanguage.txt", &ConfigMgr::ParseMultiFile},
      {"TaskConfig.json", &ConfigMgr::ParseTaskConfig},
      {"LevelConfig.json", &ConfigMgr::ParseLevelConfig},
  };
  for (const auto& [name, parse] : packedFiles)
    (void)root->StartRoutine(LoadRemoteFile("", name, true, ParserOf(parse), stop));
  co_await eng::WaitUntil{
      [this, &startCount] { return finishedNum_ - startCount >= ConfigFileNum || StartupFailed(); }};
}

eng::Routine ConfigMgr::LoadRemoteFile(std::string serverUrl, std::string remoteFileName, bool local, Parser callback,
                                       Failure onFailure) {
  const std::optional<std::string> cachePath = CachePath(remoteFileName);
  // A name that would lead out of the cache folder would lead out of the packed one too.
  if (!cachePath) {
    Report(onFailure, "\"" + remoteFileName + "\": not a file name the game loads");
    co_return;
  }
  const std::string packedUrl = PackedUrl(remoteFileName);
  std::vector<std::string> faults;
  std::string fault;
  Attempt attempt;
  // The packed copy is asked for again only while it cannot be read, not when it was read and refused.
  bool packedUnreadable = false;
  int packedTries = 0;

  const std::string firstUrl = local ? packedUrl : serverUrl + "/" + remoteFileName;
  // Named, not temporaries: GCC 12 frees a co_await operand's temporaries twice.
  const std::string packedPath = PackedPath(remoteFileName);
  const std::string firstPath = local ? packedPath : std::string();
  co_await Fetch(firstUrl, firstPath, attempt);
  if (local) {
    ++packedTries;
    packedUnreadable = !attempt.read;
  }
  const char* firstName = local ? "packed copy " : "asset server ";
  // A download that only looks like the file is refused like one that does not parse.
  if (attempt.read && !local) {
    if (std::string why = DownloadFault(remoteFileName, attempt.text); !why.empty()) {
      attempt.read = false;
      attempt.fault = why;
      Fun::LogWarning(remoteFileName + ": refused the copy from " + firstUrl + ": " + why);
    }
  }
  if (attempt.read && Deliver(attempt.text, firstUrl, callback, fault)) {
    // Only a text its parser accepted replaces the cached copy.
    if (!local && !eng::FileSystem::WriteText(*cachePath, attempt.text))
      Fun::LogWarning(remoteFileName + ": the download could not be kept in " + *cachePath);
    co_return;
  }
  faults.push_back(firstName + firstUrl + ": " + (attempt.read ? fault : attempt.fault));
  if (attempt.read) Fun::LogWarning(remoteFileName + ": refused the copy from " + firstUrl + ": " + fault);

  if (eng::FileSystem::Exists(*cachePath)) {
    const std::string unusable = eng::FileSystem::CheckDataFile(*cachePath, kMaxFileBytes);
    if (!unusable.empty()) {
      faults.push_back("cached copy " + *cachePath + ": " + unusable);
    } else if (auto text = eng::FileSystem::ReadText(*cachePath)) {
      if (Deliver(*text, *cachePath, callback, fault)) co_return;
      Fun::LogWarning(remoteFileName + ": refused the cached copy " + *cachePath + ": " + fault);
      faults.push_back("cached copy: " + fault);
    } else {
      faults.push_back("cached copy " + *cachePath + ": cannot be read");
    }
  }

  while (packedTries == 0 || (packedUnreadable && packedTries < kPackedCopyTries)) {
    for (int frame = 0; packedTries > 0 && frame < kFramesBetweenTries; ++frame) co_await eng::NextFrame{};
    co_await Fetch(packedUrl, packedPath, attempt);
    ++packedTries;
    packedUnreadable = !attempt.read;
    if (attempt.read && Deliver(attempt.text, packedUrl, callback, fault)) co_return;
    const std::string why = attempt.read ? fault : attempt.fault;
    if (faults.empty() || faults.back() != "packed copy " + packedUrl + ": " + why)
      faults.push_back("packed copy " + packedUrl + ": " + why);
  }
  Report(onFailure, remoteFileName + ": no copy can be used (" + Join(faults) + ")");
}

eng::Routine ConfigMgr::Fetch(std::string url, std::string localPath, Attempt& attempt) {
  // A pipe, a device or a folder in place of a packed file would hold up or flood the reader.
  if (!localPath.empty()) {
    if (std::string why = eng::FileSystem::CheckDataFile(localPath, kMaxFileBytes); !why.empty()) {
      attempt = {false, {}, localPath + " " + why};
      co_return;
    }
  }
  eng::HttpRequest request;
  request.url = url;
  // A download may be moved within its own server, never handed to another one.
  request.redirects = eng::HttpRedirects::SameOrigin;
  request.timeoutSeconds = kRequestSeconds;
  request.maxBodyBytes = kMaxFileBytes;
  eng::HttpCall call = eng::HttpClient::Main().Start(std::move(request));
  co_await eng::WaitUntil{[&call] { return call.Done(); }};
  attempt.read = call.Outcome() == eng::HttpOutcome::Success;
  attempt.text = attempt.read ? call.Body() : std::string();
  attempt.fault = attempt.read ? std::string() : Describe(call.Result());
}

std::string ConfigMgr::DownloadFault(const std::string& fileName, const std::string& text) {
  std::vector<std::string> faults;
  const std::optional<Json> json = JsonText::Parse(text, fileName, faults);
  // What does not parse at all is left to the parser, which says where it breaks.
  if (!json) return {};
  if (json->is_null()) return "the answer is blank";
  if (!json->is_object()) return "the answer is " + eng::JsonFieldReader::Describe(*json) + ", not an object";
  if (fileName != "MainConfig.json") return {};
  for (const char* member : ConfigModel::kMembers)
    if (json->contains(member)) return {};
  return "the answer holds none of the main configuration's members";
}

bool ConfigMgr::Deliver(const std::string& text, const std::string& source, const Parser& callback,
                        std::string& fault) {
  fault.clear();
  if (callback && !callback(text, fault)) return false;
  ++finishedNum_;
  Fun::Log("load" + source);
  Fun::Log("Json Data: " + text);
  return true;
}

std::optional<std::string> ConfigMgr::CachePath(const std::string& loadName) const {
  const std::string folder = eng::FileSystem::CacheDir() + kCacheFolder;
  eng::FileSystem::CreateDirectories(folder);
  auto path = eng::FileSystem::SafeJoin(folder, loadName);
  if (!path) Fun::LogError("\"" + loadName + "\" is not a file name the cache can hold");
  return path;
}

std::string ConfigMgr::PackedUrl(const std::string& fileName) {
  const std::string folder = eng::FileSystem::AssetsDir();
  if (folder.find("file://") != std::string::npos) return folder + "/Local/" + fileName;
  return FileUrl(PackedPath(fileName));
}

std::string ConfigMgr::PackedPath(const std::string& fileName) {
  const std::string folder = eng::FileSystem::AssetsDir();
  if (folder.find("file://") != std::string::npos) return {};
  // A relative folder would read as a host name in the address.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder + "/Local/" + fileName, ec);
  return ec ? folder + "/Local/" + fileName : absolute.lexically_normal().string();
}

ConfigMgr::Parser ConfigMgr::ParserOf(bool (ConfigMgr::*parse)(const std::string&, std::string&)) {
  return [this, parse](const std::string& text, std::string& fault) { return (this->*parse)(text, fault); };
}

bool ConfigMgr::LoadPackedLevelTable(std::string& fault) {
  const std::string path = eng::FileSystem::AssetsDir() + "/Local/LevelConfig.json";
  std::optional<std::string> text = eng::FileSystem::ReadText(path);
  if (!text) {
    fault = "cannot read the level table " + path;
    return false;
  }
  return ParseLevelConfig(*text, fault);
}

bool ConfigMgr::ParseConfig(const std::string& text, std::string& fault) {
  if (!Accept(ConfigParser::ParseConfig(text), configModel, fault)) return false;
  for (const std::string& line : configModel->MendAdFields()) Fun::LogWarning(line);
  return true;
}

bool ConfigMgr::ParseMultiFile(const std::string& text, std::string& fault) {
  GPLocalizeMgr* localize = GPLocalizeMgr::Ins.Get();
  if (!localize) {
    fault = "MultiLanguage.txt: no localization manager in the scene";
    return false;
  }
  return localize->OnInit(text, &fault);
}

bool ConfigMgr::ParseTaskConfig(const std::string& text, std::string& fault) {
  return Accept(ConfigParser::ParseTaskConfig(text), allTaskData, fault);
}

bool ConfigMgr::ParseLevelConfig(const std::string& text, std::string& fault) {
  return Accept(ConfigParser::ParseLevelConfig(text), levelConfigDatas, fault);
}

bool ConfigMgr::ParseColorInfoFile(const std::string& text, std::string&) {
  auto result = ConfigParser::ParseColorInfoFile(text);
  mColorList.insert(mColorList.end(), result.value.begin(), result.value.end());
  return true;
}

bool ConfigMgr::IsMadeLevel(int index) const {
  return !levelConfigDatas.empty() && index > levelConfigDatas.rbegin()->first && index <= LevelMaker::kLastLevel;
}

int ConfigMgr::LastLevel() const { return levelConfigDatas.empty() ? -1 : LevelMaker::kLastLevel; }

const LevelConfigData* ConfigMgr::LevelRecord(int index) const {
  if (auto it = levelConfigDatas.find(index); it != levelConfigDatas.end()) return &it->second;
  if (!IsMadeLevel(index)) return nullptr;
  auto made = madeLevels_.find(index);
  if (made == madeLevels_.end()) made = madeLevels_.emplace(index, LevelMaker::Make(index)).first;
  return &made->second;
}

std::optional<TaskData> ConfigMgr::MadeChat(int index) const {
  if (!IsMadeLevel(index)) return std::nullopt;
  return LevelMaker::Chat(index);
}

bool ConfigMgr::FillMadeColorTable(int index) {
  const LevelConfigData* level = IsMadeLevel(index) ? LevelRecord(index) : nullptr;
  if (!level) return false;
  mColorList.clear();
  std::string fault;
  return ColorTableParser(level->ColorName + ".csv")(LevelMaker::ColorTableText(*level), fault);
}

ConfigMgr::Parser ConfigMgr::ColorTableParser(const std::string& fileName) {
  return [this, fileName](const std::string& text, std::string& fault) {
    auto result = ConfigParser::ParseColorInfoFile(text, fileName);
    const std::vector<std::string> missing = ColorTableCheck::MissingBoardEntries(result.value, fileName);
    if (!missing.empty()) {
      fault = Join(missing);
      return false;
    }
    mColorList.insert(mColorList.end(), result.value.begin(), result.value.end());
    return true;
  };
}

}  // namespace parlor
