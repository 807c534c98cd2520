#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/auto_player.h"
#include "app/game_window.h"
#include "app/keyboard_play.h"
#include "app/progress_notice.h"
#include "app/run_options.h"
#include "app/scene_registry.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/host/frame_capture.h"
#include "platform/host/frame_stats.h"
#include "platform/input/input_script.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace parlor {

struct GameSettings;

// One run of a scene: the world with its window (or none, headless), sound and screenshots; the frame
// loop; and the shut-down that reports quitting and closes what the run opened. The scene is built before
// the window opens, so that its pictures decode while the window opens.
class GameSession {
 public:
  GameSession(const RunOptions& options, const GameSettings& settings, std::unique_ptr<eng::ScriptedPointer> script);
  ~GameSession();
  GameSession(const GameSession&) = delete;

  // Builds the scene and runs frames until the frame limit, the window's closing or the script's end.
  void Loop(const SceneRegistry::Builder& scene);
  // The loop in steps, for a host that calls each frame itself (the phone's activity): Begin builds
  // the scene and opens the window; Frame runs one frame and says whether the run goes on.
  void Begin(const SceneRegistry::Builder& scene);
  bool Frame();
  eng::World& GameWorld() { return world_; }
  // Figures of every frame go there (none: not measured).
  void SetFrameStats(std::unique_ptr<eng::FrameStats> stats) { frameStats_ = std::move(stats); }
  // Writes the last screenshot, reports quitting, closes the window, the world, sound and the
  // preference store; gives the run's exit code.
  int ShutDown(const std::string& dataDir);
  // A scene that has done what it is for ends the run after this frame.
  static void RequestEnd() { endRequested_ = true; }

 private:
  // The root raises its quit event once, however often the window and the end of the run report it.
  static void ReportQuit();
  // Opens the window once the scene is built; without a display the run goes on headless.
  void OpenWindow();
  static void LeaveLinksUnopened();
  // Every sound of the run also goes, mixed, into the --audio-out file.
  void StartRecording();
  void SaveEveryKFrames();
  void DrawPendingCaptures();
  void DrawForRedrawCheck();
  // The renderer the player's frames go through: the window's, or headless the capture's.
  eng::Renderer& FrameRenderer();
  void RecordFrame(std::chrono::nanoseconds interval, std::chrono::nanoseconds work, bool first, int pointerMoves);

  RunOptions options_;
  std::unique_ptr<eng::ScriptedPointer> script_;
  std::unique_ptr<AutoPlayer> autoplay_;
  eng::World world_;
  eng::UiSystem ui_;
  std::unique_ptr<KeyboardPlay> keys_;
  std::unique_ptr<GameWindow> window_;
  eng::FrameCapture capture_;
  std::string captureError_;
  std::shared_ptr<eng::RecordingAudioDevice> recorder_;
  std::string audioError_;
  std::unique_ptr<eng::FrameStats> frameStats_;
  ProgressNotice progressNotice_;
  int ran_ = 0;
  int limit_ = 0;
  int afterScript_ = 0;
  bool fixedStep_ = true;
  eng::FrameStats::Clock::time_point lastStart_{};
  static inline bool endRequested_ = false;
};

}  // namespace parlor
