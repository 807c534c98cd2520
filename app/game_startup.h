#pragma once
#include "platform/scene/routine.h"

namespace parlor {

// The start-up steps after quality: the configuration, then the screen manager, the stage, the
// real-name check and the backgrounds, in that order. Stops with the configuration's error line when
// a start-up file cannot be used, and with an error naming any scene manager that is missing.
class GameStartup {
 public:
  static eng::Routine Steps();
};

}  // namespace parlor
