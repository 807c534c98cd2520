#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/parlor_run.h"
#include "platform/host/window_input.h"
#include "platform/native/activity_game.h"

namespace parlor {

// The game inside the phone's activity: the command line comes from the activity, the native host
// is the JNI one joined to the JVM that loaded the library, and each frame first applies what the
// activity saw since the last (pause and resume stop and restart the clock and the music, the back
// key is the game's back button, touches are the pointer).
class PhoneGame : public eng::ActivityGame {
 public:
  PhoneGame();

  std::optional<int> Start(void* javaVm, const std::vector<std::string>& args) override;
  bool Frame() override;
  int Stop() override;

 private:
  void SetPaused(bool paused);

  ParlorRun run_;
  eng::WindowInput input_;
  int pausedFrames_ = 0;
};

}  // namespace parlor
