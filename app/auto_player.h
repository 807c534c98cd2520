#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/input_script.h"

namespace eng {
class World;
}

namespace parlor {

// Plays levels by itself through the game's own screens, with the pointer primitives of the input
// scripts: it taps buttons by their path, commits the mix, scrubs the paint layers until the tool is
// done and closes pretend ads. It prints one line per finished level and gives up, naming the screen,
// when nothing moves on for a minute of game time.
class AutoPlayer {
 public:
  static constexpr double kStuckSeconds = 60;

  // `levels` whole levels; the resolvers aim the pointer as a script's would.
  AutoPlayer(eng::World& world, int levels, eng::ScriptedPointer::Resolver resolver,
             eng::ScriptedPointer::RectResolver rectResolver, std::function<void(const std::string&)> report);

  // Once a frame, before the input phase applies the pointer queue.
  void Step(double now);
  bool Done() const { return finished_ >= levels_ || !stuck_.empty(); }
  bool Failed() const { return !stuck_.empty(); }
  // The screen it is playing (empty before the first).
  const std::string& Screen() const { return lastScreen_; }
  // The screen it got stuck on.
  const std::string& Stuck() const { return stuck_; }
  int FinishedLevels() const { return finished_; }

 private:
  // The next thing to do, as script lines; empty while it only waits.
  std::string Decide(double now, std::string& screen);
  std::string Paint();
  // On an accessory step: a tap on one unlocked card, once per step.
  std::string PickAccessory();
  bool Shown(const std::string& path) const;
  void Play(const std::string& lines, double now);
  void FinishLevel(double now);

  eng::World& world_;
  int levels_;
  eng::ScriptedPointer::Resolver resolver_;
  eng::ScriptedPointer::RectResolver rectResolver_;
  std::function<void(const std::string&)> report_;
  std::unique_ptr<eng::ScriptedPointer> action_;
  int finished_ = 0;
  std::string stuck_;
  std::string lastScreen_;
  double lastProgress_ = 0;
  double levelStart_ = 0;
  std::chrono::steady_clock::time_point levelWallStart_ = std::chrono::steady_clock::now();
  double finishSeen_ = -1;
  size_t nextLayer_ = 0;
  // The level whose chat was last seen.
  int playing_ = 0;
  // The accessory step last dressed.
  int pickedLevel_ = -1, pickedStep_ = -1;
};

}  // namespace parlor
