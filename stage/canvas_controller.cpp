#include "stage/canvas_controller.h"

#include "ads/ad_mgr.h"
#include "core/fun.h"

namespace parlor {

void CanvasController::InitController() {
  Fun::Log("CanvasController.InitController (stand-in): the main, home and tips screens would open here");
  AdMgr::Ins().InitAds();
}

}  // namespace parlor
