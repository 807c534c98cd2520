#pragma once
#include <functional>

#include "kit/environment.h"
#include "kit/ya_single_mono.h"
#include "platform/base/delegate.h"
#include "platform/scene/routine.h"

namespace parlor {

// The root object of the game scene: the build switches, the start-up order, and the host of every
// waiting routine of the core services.
class GameRoot : public YaSingleMono<GameRoot> {
 public:
  Environment environment = Environment::Production;
  bool loadLocal = true;
  eng::MulticastAction<> _OnApplicationEnter;
  eng::MulticastAction<> _OnApplicationQuit;

  // Called by the platform when the application quits.
  void OnApplicationQuit();
  // The game asks to end (the player confirmed quitting); the host ends the run after this frame.
  static void RequestQuit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }
  static void ClearQuitRequest() { quitRequested_ = false; }
  // Lower frame rate and quality on small Android devices; tween safe mode follows.
  void QualityAdapt();

  // The start-up steps after quality (configuration, screens, stage ...); the game installs them.
  using StartupSteps = std::function<eng::Routine()>;
  void SetStartupSteps(StartupSteps steps) { startupSteps_ = std::move(steps); }
  bool StartupFinished() const { return startupFinished_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Routine StartupRoutine();

  StartupSteps startupSteps_;
  bool startupFinished_ = false;
  bool quitRaised_ = false;
  static inline bool quitRequested_ = false;
};

}  // namespace parlor
