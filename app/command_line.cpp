#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/scene/game_time.h"

namespace parlor {

int CommandLine::BadInput(const std::string& line) {
  std::cerr << "parlor: " << line << "\n";
  return kExitBadInput;
}

std::optional<int> CommandLine::Parse(int argc, char** argv, RunOptions& options) {
  int frames = 0;
  std::string validateDir;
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
  if (cli.count("--validate-data")) options.validateDir = validateDir;
  options.characterOptionsGiven = cli.count("--level") || cli.count("--look");
  return std::nullopt;
}

}  // namespace parlor
