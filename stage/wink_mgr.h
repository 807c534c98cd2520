#pragma once
#include "kit/singleton.h"
#include "platform/base/handle.h"
#include "platform/scene/routine.h"

namespace parlor {

class CanvasController;
class TargetLayer;

// Makes the character blink at random intervals while the accessory stage runs: the open-eye layers
// give way to the closed-eye layers for a tenth of a second.
class WinkMgr : public Singleton<WinkMgr> {
 public:
  // Starts blinking unless it runs already or the character has no closed-eye lower-lash layer.
  void StartWink();
  // Stops blinking, if it runs, and opens the eyes.
  void StopWink();
  bool Winking() const;
  eng::Routine KeepWink();
  void OpenEye();
  void CloseEye();

 private:
  friend class Singleton<WinkMgr>;
  WinkMgr() = default;
  // The stage's layer set (the one the stage keeps), or none while there is no stage.
  TargetLayer* curRoleLayer() const;

  eng::RoutineHandle blink_;
};

}  // namespace parlor
