#include "stage/canvas_controller.h"

#include "core/fun.h"

namespace parlor {

void CanvasController::InitController() {
  Fun::Log("CanvasController.InitController (stand-in): the main, home and tips screens would open here");
}

}  // namespace parlor
