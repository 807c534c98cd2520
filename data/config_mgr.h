#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/channel_config.h"
#include "data/config_model.h"
#include "data/draw_color_bean.h"
#include "data/level_config_data.h"
#include "data/task_data.h"
#include "kit/singleton.h"
#include "platform/scene/routine.h"

namespace parlor {

// Fetches the configuration texts, hands each to its parser and keeps the records for the game.
// "MainConfig.json" comes from the asset server (or the packed copy, as loadLocal says), the other
// three start-up files from the packed copies; a good download is kept in the "download" cache,
// which is the first fallback when the server cannot be reached.
class ConfigMgr : public Singleton<ConfigMgr> {
 public:
  static constexpr int ConfigFileNum = 4;
  // Each copy of a file gets this long, downloads and packed copies alike.
  static constexpr double kRequestSeconds = 2;
  // An unreadable packed copy is asked for again this often, this many frames apart.
  static constexpr int kPackedCopyTries = 3;
  static constexpr int kFramesBetweenTries = 5;
  // No configuration file is larger; a longer answer or packed file is refused unread.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  std::optional<ConfigModel> configModel;
  ChannelConfig channelConfig;
  std::optional<TaskData> allTaskData;
  std::map<int, LevelConfigData> levelConfigDatas;
  std::vector<DrawColorBean> mColorList;

  // Texts delivered to and accepted by their parser since the game started; never reset.
  int FinishedNum() const { return finishedNum_; }
  // Set when some start-up file had no copy that could be read and parsed: one line per file.
  const std::vector<std::string>& StartupFaults() const { return startupFaults_; }
  bool StartupFailed() const { return !startupFaults_.empty(); }

  // A parser takes the whole text; on refusal it says why in `fault`.
  using Parser = std::function<bool(const std::string& text, std::string& fault)>;

  // Loads the four start-up files; ends when all are parsed, or when one of them cannot be.
  eng::Routine OnInit(bool loadLocal);
  eng::Routine LoadAllConfig(bool loadLocal);
  // Told, in one line, that no copy of a file could be read and parsed.
  using Failure = std::function<void(const std::string& line)>;
  // Delivers one text to `callback`: from serverUrl + "/" + name (or the packed copy when `local`),
  // falling back to the cache and then the packed copy. When no copy can be used, `onFailure` hears
  // why (without one, that line is logged as an error).
  eng::Routine LoadRemoteFile(std::string serverUrl, std::string remoteFileName, bool local, Parser callback,
                              Failure onFailure = {});

  // The cache file of a file name ("download" folder in the cache folder, created here); nothing for a
  // name that would leave the folder.
  std::optional<std::string> CachePath(const std::string& loadName) const;
  // The address of a file's packed copy.
  static std::string PackedUrl(const std::string& fileName);
  // Its path on disk; empty when the packed folder is itself an address.
  static std::string PackedPath(const std::string& fileName);

  // Reads the packed level table at once into levelConfigDatas, for scenes that show a level without
  // the start-up's loading; false with the fault when it cannot be read or parsed.
  bool LoadPackedLevelTable(std::string& fault);

  // The record of level `index`: the table's, and past the table's end the level made from its number
  // (kept once made). Null while the table is not loaded and outside 0 .. LastLevel().
  const LevelConfigData* LevelRecord(int index) const;
  // Whether level `index` comes from the level maker rather than the table.
  bool IsMadeLevel(int index) const;
  // The last level there is (the made levels go on after the table); -1 while the table is not loaded.
  int LastLevel() const;
  // A made level's conversation; none for a table level, whose chat comes from allTaskData.
  std::optional<TaskData> MadeChat(int index) const;
  // Puts a made level's colour table into mColorList (cleared first); false for any other level.
  bool FillMadeColorTable(int index);

  bool ParseConfig(const std::string& text, std::string& fault);
  bool ParseMultiFile(const std::string& text, std::string& fault);
  bool ParseTaskConfig(const std::string& text, std::string& fault);
  bool ParseLevelConfig(const std::string& text, std::string& fault);
  bool ParseColorInfoFile(const std::string& text, std::string& fault);
  // The colour table of `fileName` into mColorList; refused, with the file and the entries named, when
  // it lacks one of the six colours the mixing board's set-up reads.
  Parser ColorTableParser(const std::string& fileName);
  // A member parser as a Parser for LoadRemoteFile.
  Parser ParserOf(bool (ConfigMgr::*parse)(const std::string&, std::string&));

 private:
  friend class Singleton<ConfigMgr>;
  ConfigMgr() = default;

  struct Attempt {
    bool read = false;
    std::string text;
    std::string fault;
  };
  // Reads one copy (2 s at most) into `attempt`.
  // A packed copy's file (localPath) is checked first.
  static eng::Routine Fetch(std::string url, std::string localPath, Attempt& attempt);
  // Why a downloaded text is no copy of the file even if its parser would take it (blank, not an
  // object, none of its record's members); empty when it may be delivered.
  static std::string DownloadFault(const std::string& fileName, const std::string& text);
  // Hands a text to its parser; counts and logs it when accepted.
  bool Deliver(const std::string& text, const std::string& source, const Parser& callback, std::string& fault);

  int finishedNum_ = 0;
  // The made levels asked for so far, by index; a made level never changes, so they stay.
  mutable std::map<int, LevelConfigData> madeLevels_;
  std::vector<std::string> startupFaults_;
};

}  // namespace parlor
