#include "app/phone/phone_game.h"

#include <cstdio>
#include <memory>

#include "app/app_audio.h"
#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "kit/vibrate_mgr.h"
#include "platform/base/log.h"
#include "platform/native/java_bridge_jni.h"
#include "platform/native/jni_activity.h"
#include "platform/scene/game_time.h"
#include "platform/world2d/camera.h"
#include "screens/back_button.h"

namespace parlor {
namespace {

// The library's game, there before the JVM calls JNI_OnLoad.
const bool installed = (eng::JniActivity::Install(std::make_unique<PhoneGame>()), true);

}  // namespace

PhoneGame::PhoneGame() : input_(eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight) {
  input_.SetHandlers({{}, [this](bool focused) { SetPaused(!focused); }, [] { BackButton::Press(); }});
}

std::optional<int> PhoneGame::Start(void* javaVm, const std::vector<std::string>& args) {
  std::vector<std::string> texts = {"parlor"};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  auto joinJvm = [javaVm](const RunOptions&, const GameSettings&, const std::string&, const std::string&) {
    std::shared_ptr<eng::JavaBridgeJni> host = eng::JavaBridgeJni::Attach(javaVm, NativeHost::Messages());
    // Without the JVM the game still plays; it talks to no native component.
    if (!host) return eng::Log::Error("activity: the JNI host could not join the JVM; no native components");
    NativeHost::Install(host);
    VibrateMgr::SetPulseSink(&CommonUtils::Vibrator);
  };
  return run_.Start(static_cast<int>(argv.size()), argv.data(), joinJvm);
}

bool PhoneGame::Frame() {
  Events().ApplyTo(input_);
  if (GameSession* session = run_.Session(); session && session->GameWorld().Paused()) ++pausedFrames_;
  return run_.Frame();
}

int PhoneGame::Stop() {
  const int exit = run_.Stop();
  // The host lets go of its Java objects now, on the activity's thread, while the JVM still runs.
  NativeHost::Uninstall();
  return exit;
}

void PhoneGame::SetPaused(bool paused) {
  GameSession* session = run_.Session();
  if (!session) return;
  session->GameWorld().SetPaused(paused);
  AppAudio::Device()->SetMusicPaused(paused);
  char line[160];
  if (paused) {
    pausedFrames_ = 0;
    std::snprintf(line, sizeof line, "activity paused: the clock stops at %.3f s and the music pauses",
                  eng::Time::Now());
  } else {
    std::snprintf(line, sizeof line, "activity resumed after %d frames: the clock goes on from %.3f s, the music too",
                  pausedFrames_, eng::Time::Now());
  }
  eng::Log::Info(line);
}

}  // namespace parlor
