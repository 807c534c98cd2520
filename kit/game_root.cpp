#include "kit/game_root.h"

#include <string>

#include "kit/fun.h"
#include "platform/scene/tween_service.h"
#include "platform/services/device_info.h"

namespace parlor {
namespace {

constexpr int kLowMemoryMB = 2100;

}  // namespace

void GameRoot::Awake() { YaSingleMono::Awake(); }

void GameRoot::Start() { StartRoutine(StartupRoutine()); }

eng::Routine GameRoot::StartupRoutine() {
  // Handlers added from here on are not called in this run.
  if (_OnApplicationEnter.HasHandlers()) _OnApplicationEnter.Invoke();
  QualityAdapt();
  if (startupSteps_) co_await startupSteps_();
  startupFinished_ = true;
}

void GameRoot::QualityAdapt() {
  Fun::Log("Graphics API:" + eng::DeviceInfo::GraphicsInterfaceName());
  const int memory = eng::DeviceInfo::SystemMemoryMB();
  auto& tweens = eng::TweenService::Main();
  if (memory <= kLowMemoryMB && eng::DeviceInfo::Platform() == eng::PlatformKind::Android) {
    Fun::Log("系统内存：" + std::to_string(memory) + "M，自动降低质量");
    eng::DeviceInfo::SetTargetFrameRate(30);
    eng::DeviceInfo::SetQualityLevel(0, true);
    tweens.SetSafeMode(false);
  } else {
    tweens.SetSafeMode(true);
  }
}

void GameRoot::OnApplicationQuit() {
  if (quitRaised_) return;
  quitRaised_ = true;
  if (_OnApplicationQuit.HasHandlers()) _OnApplicationQuit.Invoke();
}

}  // namespace parlor
