#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <tuple>
#include <vector>

#include "app/command_line_checks.h"
#include "app/scene_registry.h"
#include "platform/base/utf8.h"
#include "platform/scene/game_time.h"
#include "platform/services/device_info.h"

namespace parlor {

int CommandLine::BadInput(const std::string& line) {
  // The line echoes what was given: escaped, no value can steer the terminal or break the line; escaped
  // before it is cut, so the escapes count towards a word's length, and again after (a cut may split a letter).
  std::cerr << "parlor: " << eng::Utf8::Printable(CommandLineChecks::Shorten(eng::Utf8::Printable(line))) << "\n";
  return kExitBadInput;
}

std::optional<int> CommandLine::Parse(int argc, char** argv, RunOptions& options) {
  int frames = 0;
  std::string validateDir;
  std::string window;
  CLI::App cli{
      "Palette Parlor: mix the shade a customer asks for, paint it on, dress her up.\n"
      "The window opens as it was left; --window WxH sets its size, F11 or Alt+Enter fills the screen."};
  cli.set_version_flag("--version", std::string("Palette Parlor ") + PARLOR_VERSION_NAME, "Print the version and exit");
  cli.add_option("--window", window,
                 "Open the window W x H screen units, e.g. 540x960 (kept for the next run; default: as it was left)");
  cli.add_flag("--headless", options.headless, "Run without a window on the fixed clock");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1, 1000000000));
  cli.add_option("--dt", options.dt,
                 "Seconds of game time per headless frame (default 1/60); in a window, every frame takes this step "
                 "whatever time it took (to compare runs frame for frame)")
      ->check(CLI::Range(0.001f, eng::Time::kMaxDeltaTime));
  uint32_t seed = 0;
  cli.add_option("--seed", seed,
                 "Draw the game's random choices (backdrops, blinks) from this seed, the same in every run");
  cli.add_option("--script", options.scriptPath, "Play a script of pointer input");
  cli.add_option("--data-dir", options.dataDir, "Keep progress in this folder");
  cli.add_option("--assets-dir", options.assetsDir, "Use the packed assets in this folder (data makers' copies)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--lang", options.language, "Language: ChineseSimplified, English or Thai");
  cli.add_option("--settings", options.settingsPath, "Use this settings file instead of the packed one");
  cli.add_option("--channel", options.channel, "The build's channel (\"Android\" runs the real-name verification)");
  std::string sceneNames;
  for (const std::string& name : SceneRegistry::Names()) sceneNames += (sceneNames.empty() ? "" : ", ") + name;
  cli.add_option("--scene", options.scene,
                 "Start this scene (default: startup, the splash before the game; game: the game at once; all: " +
                     sceneNames + ")");
  cli.add_option("--log-file", options.logFile, "Also write the log to this file");
  cli.add_option("--event-log", options.eventLog,
                 "Write analytics events here (default: events.log in the data folder)");
  cli.add_option("--ads", options.ads,
                 "Pretend ads: fill (default), none (no ad manager), fail (loads fail), slow (loads take 10 s), late "
                 "(start-up answers after 3 s), silent (never answers)")
      ->check(CLI::IsMember({"fill", "none", "fail", "slow", "late", "silent"}));
  cli.add_option("--consent", options.consent, "Whether the consent dialog is needed: needed or not-needed (default)")
      ->check(CLI::IsMember({"needed", "not-needed"}));
  cli.add_option("--autoplay", options.autoplay, "Play N levels by itself through the screens (a demo in a window)")
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--frame-stats", options.frameStatsPath,
                 "Write one line of figures per frame (interval, work, drawing, pixels) and a summary to this file");
  cli.add_flag("--check-redraw", options.checkRedraw,
               "Draw every frame also in full and compare the two pixel for pixel (slow); a difference fails the run");
  cli.add_option("--present", options.present,
                 "How frames reach the window: auto (default: GL where there is a GPU, else the window surface), gl or "
                 "surface")
      ->check(CLI::IsMember({"auto", "gl", "surface"}));
  cli.add_option("--renderer", options.renderer,
                 "Who composes a window's frames: auto (default: the GPU where there is a hardware one, else the "
                 "CPU), gpu or cpu (headless runs always draw on the CPU)")
      ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
  cli.add_option("--validate-data", validateDir, "Check a folder of configuration files and exit");
  cli.add_option("--level", options.level, "Character, paint or mix scene: level N (default 0)");
  cli.add_option("--look", options.looks, "Character scene: bare, painted or closed (painted,closed for both)")
      ->delimiter(',');
  cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame (headless)");
  cli.add_option("--audio-out", options.audioOutPath,
                 "Write the run's mixed sound (effects and music, 44.1 kHz 16-bit stereo) to this WAV file");
  std::vector<std::string> screenshotEvery;
  cli.add_option("--screenshot-every", screenshotEvery, "Write a PNG every K frames into DIR")->expected(2);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    return BadInput(std::string(e.what()) + " (see --help)");
  }
  for (const CLI::Option* option : cli.get_options()) {
    const auto& values = option->results();
    if (option->get_type_size() > 0 && std::find(values.begin(), values.end(), "") != values.end())
      return BadInput(option->get_name() + ": an empty value (give one, or leave the option out)");
  }
  if (cli.count("--frames")) options.frames = frames;
  if (cli.count("--window")) {
    auto size = CommandLineChecks::WindowSize(window);
    if (!size)
      return BadInput("--window: \"" + window + "\" is no window size; give WIDTHxHEIGHT, at least " +
                      std::to_string(CommandLineChecks::kMinWindowWidth) + "x" +
                      std::to_string(CommandLineChecks::kMinWindowHeight) + ", e.g. 540x960");
    std::tie(options.windowWidth, options.windowHeight) = *size;
  }
  if (cli.count("--validate-data")) options.validateDir = CommandLineChecks::Absolute(validateDir);
  options.characterOptionsGiven = cli.count("--level") || cli.count("--look");
  options.lookGiven = cli.count("--look") > 0;
  options.fixedStepInWindow = cli.count("--dt") > 0;
  if (cli.count("--seed")) options.seed = seed;
  return CheckValues(options, screenshotEvery);
}

std::optional<int> CommandLine::CheckValues(RunOptions& options, const std::vector<std::string>& screenshotEvery) {
  if (!std::isfinite(options.dt))
    return BadInput("--dt: " + std::to_string(options.dt) + " is not a number of seconds");
  if (!screenshotEvery.empty()) {
    auto every = CommandLineChecks::PositiveCount(screenshotEvery[0]);
    if (!every)
      return BadInput("--screenshot-every: K must be a whole number of frames, 1 or more, not \"" + screenshotEvery[0] +
                      "\"");
    options.screenshotEvery = *every;
    options.screenshotDir = screenshotEvery[1];
  }
  if (!options.language.empty() && !eng::DeviceInfo::IsLanguageName(options.language))
    return BadInput("--lang: no language named \"" + options.language +
                    "\" (the game's texts are in ChineseSimplified, English and Thai)");
  // Relative paths are taken from the folder the game was started in, whoever reads them later.
  for (std::string* path :
       {&options.assetsDir, &options.dataDir, &options.settingsPath, &options.scriptPath, &options.eventLog,
        &options.logFile, &options.screenshotPath, &options.screenshotDir, &options.audioOutPath})
    *path = CommandLineChecks::Absolute(*path);
  const std::pair<const char*, const std::string*> outputs[] = {{"--log-file", &options.logFile},
                                                                {"--event-log", &options.eventLog},
                                                                {"--frame-stats", &options.frameStatsPath},
                                                                {"--screenshot", &options.screenshotPath},
                                                                {"--audio-out", &options.audioOutPath}};
  for (const auto& [name, path] : outputs) {
    if (path->empty()) continue;
    if (std::string why = CommandLineChecks::WhyNotWritable(*path); !why.empty())
      return BadInput(std::string(name) + ": cannot write " + *path + ": " + why);
  }
  return std::nullopt;
}

}  // namespace parlor
