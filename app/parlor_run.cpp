#include "app/parlor_run.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_placement.h"
#include "ads/play_event_tracking.h"
#include "app/character_scene_builder.h"
#include "app/command_line.h"
#include "app/game_scene.h"
#include "app/game_session.h"
#include "app/mix_scene_director.h"
#include "app/native_setup.h"
#include "app/paint_scene_director.h"
#include "app/run_language_log.h"
#include "app/run_options.h"
#include "app/scene_registry.h"
#include "app/sdk_test_scene_setup.h"
#include "app/showcase_scene.h"
#include "app/startup_scene.h"
#include "bridge/common_utils.h"
#include "data/app_const.h"
#include "data/data_validator.h"
#include "kit/game_settings.h"
#include "kit/util.h"
#include "platform/base/log.h"
#include "platform/host/frame_loop.h"
#include "platform/host/frame_stats.h"
#include "platform/host/web_page.h"
#include "platform/input/input_script.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/services/folder_lock.h"
#include "platform/services/pictures_folder.h"
#include "platform/ui/ui_text.h"
#include "play/player_options.h"
#include "play/progress.h"

namespace parlor {
namespace {

// What the checks found: everything the run needs, read before the data folder is touched.
struct CheckedInput {
  GameSettings settings;
  std::unique_ptr<eng::ScriptedPointer> script;
  const SceneRegistry::Builder* scene = nullptr;
  std::unique_ptr<eng::FrameStats> frameStats;
};

std::optional<GameSettings> LoadSettings(const std::string& path, std::string& error) {
  if (!eng::FileSystem::Exists(path)) {
    error = path + ": settings file not found";
    return std::nullopt;
  }
  auto text = eng::FileSystem::ReadText(path);
  if (!text) {
    error = path + ": cannot read the settings file";
    return std::nullopt;
  }
  return GameSettings::Parse(*text, path, error);
}

void RegisterBuiltInScenes() {
  if (!SceneRegistry::Find("game")) SceneRegistry::Register("game", [](eng::World& w) { BuildGameScene(w); });
  // Level 0, bare; --level and --look build it anew once the command line is read.
  if (!SceneRegistry::Find("character"))
    SceneRegistry::Register("character", [](eng::World& w) {
      std::string error;
      if (auto character = MakeCharacterSceneBuilder(0, {}, error)) (*character)(w);
      else eng::Log::Error("character: " + error);
    });
  if (!SceneRegistry::Find("paint"))
    SceneRegistry::Register("paint", [](eng::World& w) {
      std::string error;
      if (auto paint = PaintSceneDirector::MakeBuilder(0, error)) (*paint)(w);
      else eng::Log::Error("paint: " + error);
    });
  if (!SceneRegistry::Find("startup")) SceneRegistry::Register("startup", StartupScene::Build);
  if (!SceneRegistry::Find("consent")) SceneRegistry::Register("consent", StartupScene::BuildConsentDialog);
  if (!SceneRegistry::Find("showcase")) SceneRegistry::Register("showcase", ShowcaseScene::Build);
  if (!SceneRegistry::Find("mix"))
    SceneRegistry::Register("mix", [](eng::World& w) {
      std::string error;
      if (auto mix = MixSceneDirector::MakeBuilder(0, error)) (*mix)(w);
      else eng::Log::Error("mix: " + error);
    });
  SdkTestSceneSetup::RegisterScenes();
}

// The settings file, the script and the scene; the exit code when one of them is wrong.
std::optional<int> CheckInput(const RunOptions& options, CheckedInput& input) {
  if (!options.assetsDir.empty()) eng::FileSystem::SetAssetsDir(options.assetsDir);
  const std::string settingsPath =
      options.settingsPath.empty() ? eng::FileSystem::AssetsDir() + "/settings.json" : options.settingsPath;
  std::string error;
  auto settings = LoadSettings(settingsPath, error);
  if (!settings) return CommandLine::BadInput(error);
  input.settings = std::move(*settings);
  if (!options.channel.empty()) input.settings.channelName = options.channel;
  if (!options.scriptPath.empty()) {
    auto parsed = eng::InputScript::Load(options.scriptPath, error);
    if (!parsed) return CommandLine::BadInput(error);
    input.script = std::make_unique<eng::ScriptedPointer>(std::move(*parsed), options.scriptPath);
  }
  if (options.scene == "character") {
    auto character = MakeCharacterSceneBuilder(options.level, options.looks, error);
    if (!character) return CommandLine::BadInput(error);
    SceneRegistry::Register("character", std::move(*character));
  } else if (options.scene == "paint") {
    if (options.lookGiven) return CommandLine::BadInput("--look is for --scene character");
    auto paint = PaintSceneDirector::MakeBuilder(options.level, error);
    if (!paint) return CommandLine::BadInput(error);
    SceneRegistry::Register("paint", std::move(*paint));
  } else if (options.scene == "mix") {
    if (options.lookGiven) return CommandLine::BadInput("--look is for --scene character");
    auto mix = MixSceneDirector::MakeBuilder(options.level, error);
    if (!mix) return CommandLine::BadInput(error);
    SceneRegistry::Register("mix", std::move(*mix));
  } else if (options.characterOptionsGiven) {
    return CommandLine::BadInput("--level and --look are for --scene character, paint or mix");
  }
  if (!options.frameStatsPath.empty()) {
    input.frameStats = std::make_unique<eng::FrameStats>();
    if (!input.frameStats->Open(options.frameStatsPath, error)) return CommandLine::BadInput("--frame-stats: " + error);
  }
  input.scene = SceneRegistry::Find(options.scene);
  if (!input.scene) {
    std::string names;
    for (const auto& n : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
    return CommandLine::BadInput("--scene: no scene named \"" + options.scene + "\" (scenes: " + names + ")");
  }
  return std::nullopt;
}

// The log file, the data folder and its preference store, the language and the native host.
std::optional<int> OpenServices(const RunOptions& options, const CheckedInput& input,
                                const ParlorRun::HostInstaller& installHost) {
  if (!options.logFile.empty() && !eng::Log::OpenFile(options.logFile))
    return CommandLine::BadInput("--log-file: cannot write " + options.logFile);
  if (!options.screenshotDir.empty() && !eng::FileSystem::CreateDirectories(options.screenshotDir))
    return CommandLine::BadInput("--screenshot-every: cannot create " + options.screenshotDir);
  // A run given its own data folder keeps its logs and downloads there too.
  if (!options.dataDir.empty()) {
    eng::FileSystem::SetDataDir(options.dataDir);
    eng::FileSystem::SetStateDir(options.dataDir);
    eng::FileSystem::SetCacheDir(options.dataDir);
  }
  const std::string dataDir = eng::FileSystem::DataDir();
  if (!eng::FileSystem::CreateDirectories(dataDir))
    return CommandLine::BadInput("--data-dir: cannot create " + dataDir);
  // One game per data folder, for the process's life: two would each overwrite the other's progress.
  static eng::FolderLock dataLock;
  std::string lockError;
  const eng::FolderLock::Result locked = dataLock.Take(dataDir, lockError);
  if (locked == eng::FolderLock::Result::Busy)
    return CommandLine::BadInput("another Palette Parlor is running on the data folder " + dataDir +
                                 "; only one game at a time can use it");
  if (locked == eng::FolderLock::Result::Failed) eng::Log::Warning("the data folder is not locked: " + lockError);
  // A store that cannot be opened is left as it is; the run goes on in memory and says so on screen.
  if (!Progress::Main().Open(dataDir + "/prefs.db")) Progress::Main().OpenInMemory();
  // The asset server's address carries the version the native host reports.
  AppConst::SetVersionSource([] { return CommonUtils::GetVerName(); });
  // The analytics hear the play from its first level on.
  PlayEventTracking::Listen(PlayEvents::Main());
  // The ads are placed as the play goes (after the analytics, which report a step before its banner).
  AdPlacement::Listen(PlayEvents::Main());
  // A headless run keeps its photos with its data, away from the player's own pictures.
  if (options.headless) eng::PicturesFolder::SetPath(dataDir + "/photos");
  // A page's photos stay in the browser's storage with its progress (the gallery offers them as downloads).
  if (eng::WebPage::InBrowser()) eng::PicturesFolder::SetPath(dataDir + "/photos");
  eng::UiText::SetScale(PlayerOptions::TextScale());
  if (!options.language.empty()) eng::DeviceInfo::SetLanguageOverride(options.language);
  RunLanguageLog::InstallFor(eng::DeviceInfo::SystemLanguage());
  GameSettings::SetCurrent(input.settings);
  const std::string eventLog =
      options.eventLog.empty() ? eng::FileSystem::StateDir() + "/events.log" : options.eventLog;
  if (installHost) installHost(options, input.settings, eventLog, dataDir);
  else InstallDesktopNativeHost(input.settings, eventLog, dataDir, options.ads, options.consent == "needed");
  return std::nullopt;
}

}  // namespace

ParlorRun::ParlorRun() = default;
ParlorRun::~ParlorRun() = default;

std::optional<int> ParlorRun::Start(int argc, char** argv, const HostInstaller& installHost) {
  RegisterBuiltInScenes();
  if (std::optional<int> exit = CommandLine::Parse(argc, argv, options_)) return *exit;
  if (options_.validateDir) return ValidateDataMain(*options_.validateDir, std::cout);
  if (options_.seed) Util::SeedRandom(*options_.seed);
  CheckedInput input;
  if (std::optional<int> exit = CheckInput(options_, input)) return *exit;
  if (std::optional<int> exit = OpenServices(options_, input, installHost)) return *exit;
  session_ = std::make_unique<GameSession>(options_, input.settings, std::move(input.script));
  session_->SetFrameStats(std::move(input.frameStats));
  // Autoplay in a browser runs frame after frame on timers: a headless page under virtual time plays it quickly.
  if (options_.autoplay > 0) eng::FrameLoop::UseTimers(true);
  session_->Begin(*input.scene);
  return std::nullopt;
}

bool ParlorRun::Frame() { return session_ && session_->Frame(); }

int ParlorRun::Stop() {
  if (!session_) return 0;
  const int exit = session_->ShutDown(eng::FileSystem::DataDir());
  session_.reset();
  RunLanguageLog::Remove();
  return exit;
}

}  // namespace parlor
