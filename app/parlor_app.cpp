#include "app/parlor_app.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/character_scene_builder.h"
#include "app/app_audio.h"
#include "app/game_scene.h"
#include "app/game_window.h"
#include "app/native_setup.h"
#include "app/run_options.h"
#include "app/scene_registry.h"
#include "app/showcase_scene.h"
#include "config/data_validator.h"
#include "core/game_root.h"
#include "core/game_settings.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/host/frame_capture.h"
#include "platform/scene/game_time.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/base/log.h"
#include "platform/services/pref_store.h"
#include "platform/scene/tween_service.h"
#include "platform/ui/ui_system.h"
#include "platform/scene/world.h"
#include "sdk/native_host.h"

namespace parlor {
namespace {

constexpr int kExitBadInput = 2;
constexpr int kDefaultHeadlessFrames = 600;
// After a script ends, a few more frames let its last taps take effect.
constexpr int kFramesAfterScript = 30;

int BadInput(const std::string& line) {
  std::cerr << "parlor: " << line << "\n";
  return kExitBadInput;
}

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
  if (!SceneRegistry::Find("game")) SceneRegistry::Register("game", BuildGameScene);
  // Level 0, bare; --level and --look build it anew once the command line is read.
  if (!SceneRegistry::Find("character"))
    SceneRegistry::Register("character", [](eng::World& w) {
      std::string error;
      if (auto character = MakeCharacterSceneBuilder(0, {}, error)) (*character)(w);
      else eng::Log::Error("character: " + error);
    });
  if (!SceneRegistry::Find("showcase")) SceneRegistry::Register("showcase", ShowcaseScene::Build);
}

}  // namespace

int RunParlor(int argc, char** argv) {
  RegisterBuiltInScenes();
  RunOptions options;
  int frames = 0;
  CLI::App cli{"Palette Parlor: mix the shade a customer asks for, paint it on, dress her up."};
  cli.add_flag("--headless", options.headless, "Run without a window on the fixed clock");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1, 1000000000));
  cli.add_option("--dt", options.dt, "Seconds of game time per headless frame (default 1/60)")
      ->check(CLI::Range(0.001f, eng::Time::kMaxDeltaTime));
  cli.add_option("--script", options.scriptPath, "Play a script of pointer input");
  cli.add_option("--data-dir", options.dataDir, "Keep progress in this folder");
  cli.add_option("--assets-dir", options.assetsDir, "Use the packed assets in this folder (data makers' copies)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--lang", options.language, "Language: ChineseSimplified, English or Thai");
  cli.add_option("--settings", options.settingsPath, "Use this settings file instead of the packed one");
  cli.add_option("--scene", options.scene, "Start this scene instead of the game");
  cli.add_option("--log-file", options.logFile, "Also write the log to this file");
  cli.add_option("--event-log", options.eventLog, "Write analytics events here (default: events.log in the data folder)");
  std::string validateDir;
  cli.add_option("--validate-data", validateDir, "Check a folder of configuration files and exit");
  cli.add_option("--level", options.level, "Character scene: dress her for the start of level N (default 0)");
  cli.add_option("--look", options.looks, "Character scene: bare, painted or closed (painted,closed for both)")
      ->delimiter(',');
  cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame (headless)");
  cli.add_option("--screenshot-every", "Write a PNG every K frames into DIR")
      ->expected(2)
      ->each([&options](const std::string& v) {
        if (options.screenshotEvery == 0) options.screenshotEvery = std::max(1, std::atoi(v.c_str()));
        else options.screenshotDir = v;
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return BadInput(std::string(e.what()) + " (see --help)");
  }
  if (cli.count("--frames")) options.frames = frames;
  if (cli.count("--validate-data")) return ValidateDataMain(validateDir, std::cout);

  // Everything that can be wrong with the input is checked before the data folder is touched.
  if (!options.assetsDir.empty()) eng::FileSystem::SetAssetsDir(options.assetsDir);
  const std::string settingsPath =
      options.settingsPath.empty() ? eng::FileSystem::AssetsDir() + "/settings.json" : options.settingsPath;
  std::string error;
  auto settings = LoadSettings(settingsPath, error);
  if (!settings) return BadInput(error);
  std::unique_ptr<eng::ScriptedPointer> script;
  if (!options.scriptPath.empty()) {
    auto parsed = eng::InputScript::Load(options.scriptPath, error);
    if (!parsed) return BadInput(error);
    script = std::make_unique<eng::ScriptedPointer>(std::move(*parsed), options.scriptPath);
  }
  if (options.scene == "character") {
    auto character = MakeCharacterSceneBuilder(options.level, options.looks, error);
    if (!character) return BadInput(error);
    SceneRegistry::Register("character", std::move(*character));
  } else if (cli.count("--level") || cli.count("--look")) {
    return BadInput("--level and --look are for --scene character");
  }
  const SceneRegistry::Builder* scene = SceneRegistry::Find(options.scene);
  if (!scene) {
    std::string names;
    for (const auto& n : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
    return BadInput("--scene: no scene named \"" + options.scene + "\" (scenes: " + names + ")");
  }

  if (!options.logFile.empty() && !eng::Log::OpenFile(options.logFile))
    return BadInput("--log-file: cannot write " + options.logFile);
  if (!options.dataDir.empty()) eng::FileSystem::SetDataDir(options.dataDir);
  const std::string dataDir = eng::FileSystem::DataDir();
  if (!eng::FileSystem::CreateDirectories(dataDir)) return BadInput("--data-dir: cannot create " + dataDir);
  eng::PrefStore::Main().Open(dataDir + "/prefs.db");
  if (!options.language.empty()) eng::DeviceInfo::SetLanguageOverride(options.language);
  GameSettings::SetCurrent(*settings);
  InstallDesktopNativeHost(*settings, options.eventLog, dataDir);

  eng::World world;
  world.MakeCurrent();
  eng::UiSystem ui(world);
  // The root raises its quit event once, however often the window and the end of the run report it.
  auto reportQuit = [] {
    if (GameRoot* root = GameRoot::Ins.Get()) root->OnApplicationQuit();
  };
  std::unique_ptr<GameWindow> window;
  if (!options.headless) window = GameWindow::Open(world, ui, reportQuit);
  if (!window && !options.headless) std::cerr << "parlor: no display for a window; running headless\n";
  options.headless = !window;
  AppAudio::Open(!options.headless);
  eng::FrameCapture capture(world, &ui);
  if (!options.screenshotDir.empty() && !eng::FileSystem::CreateDirectories(options.screenshotDir))
    return BadInput("--screenshot-every: cannot create " + options.screenshotDir);
  std::string captureError;
  if (script) {
    script->SetResolver([&world](const std::string& path) { return eng::FrameCapture::ScreenCenter(world, path); });
    script->SetScreenshot([&capture, &captureError](const std::string& file) {
      return capture.Save(file, captureError) || (eng::Log::Error(captureError), false);
    });
  }
  world.Tweens().SetDefaultEase(settings->defaultEase);
  eng::Input::Reset();
  world.AddHook(eng::FramePhase::Input, [&script] {
    if (script) script->Step(eng::Time::Now());
  });
  world.AddHook(eng::FramePhase::Services, [] { NativeHost::Messages()->Drain(); });
  (*scene)(world);

  const int limit = options.frames.value_or(script || window ? 1 << 30 : kDefaultHeadlessFrames);
  int ran = 0;
  int afterScript = 0;
  while (ran < limit) {
    if (window && !window->Host().PollEvents()) break;
    world.Tick(window ? window->Host().FrameSeconds() : options.dt);
    ++ran;
    if (options.screenshotEvery > 0 && !options.screenshotDir.empty() && ran % options.screenshotEvery == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06d.png", ran);
      if (!capture.Save(options.screenshotDir + name, captureError)) eng::Log::Error(captureError);
    }
    if (script && script->Failed()) break;
    if (script && !options.frames && script->Finished() && ++afterScript >= kFramesAfterScript) break;
  }

  bool shotFailed = !options.screenshotPath.empty() && !capture.Save(options.screenshotPath, captureError);
  if (shotFailed) std::cerr << "parlor: --screenshot: " << captureError << "\n";
  reportQuit();
  window.reset();
  world.Clear();
  AppAudio::Close();
  eng::PrefStore::Main().Save();
  eng::PrefStore::Main().Close();

  if (script && script->Failed()) {
    std::cerr << "parlor: " << script->Error() << "\n";
    return kExitBadInput;
  }
  if (shotFailed) return kExitBadInput;
  std::fprintf(stderr, "Palette Parlor ran %s: scene \"%s\", %d frames, %.2f s of game time; progress is kept in %s\n",
               options.headless ? "headless" : "in a window", options.scene.c_str(), ran, eng::Time::Now(), dataDir.c_str());
  return 0;
}

}  // namespace parlor
