#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlor {

// What the command line asked for.
struct RunOptions {
  bool headless = false;
  std::optional<int> frames;
  float dt = 1.f / 60.f;
  bool fixedStepInWindow = false;  // --dt given: a window's frames take that step too
  std::optional<uint32_t> seed;    // the random choices' seed; none: a fresh one each run
  std::string scriptPath;
  int autoplay = 0;  // play this many levels by itself
  std::string dataDir;
  std::string assetsDir;
  std::string language;
  std::string settingsPath;
  std::string channel;  // overrides the settings' channelName
  std::string scene = "startup";
  std::string logFile;
  std::string eventLog;
  std::string ads = "fill";            // the pretend ads on the desktop: fill, none, fail or slow
  std::string consent = "not-needed";  // whether the desktop host asks for the consent dialog
  std::string frameStatsPath;          // figures of every frame
  bool checkRedraw = false;            // every frame also drawn in full and compared
  std::string present = "auto";        // how frames reach the window: auto, gl or surface
  std::string renderer = "auto";       // who composes a window's frames: auto, gpu or cpu
  int windowWidth = 0;                 // --window W x H; 0 x 0: the size the window was left at
  int windowHeight = 0;
  int level = 0;                           // the character scene's level ...
  std::vector<std::string> looks;          // ... and looks
  std::string screenshotPath;              // a PNG of the last frame (headless)
  std::string audioOutPath;                // the mixed sound of the run, as a WAV file
  int screenshotEvery = 0;                 // and one every K frames ...
  std::string screenshotDir;               // ... into this folder
  std::optional<std::string> validateDir;  // check this folder of configuration files instead of playing
  bool characterOptionsGiven = false;      // --level or --look was given
  bool lookGiven = false;                  // --look was given
};

}  // namespace parlor
