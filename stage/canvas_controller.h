#pragma once
#include "core/ya_single_mono.h"
#include "platform/scene/game_object.h"
#include "platform/base/handle.h"

namespace parlor {

// The stage controller. For now a stand-in: its set-up only says where the stage will start
// (sound settings, ad reactions, the main, home and tips screens, ads, the character's layers).
class CanvasController : public YaSingleMono<CanvasController> {
 public:
  // The canvas the screens are made under.
  eng::Handle<eng::GameObject> uiCanvas;

  void InitController();
};

}  // namespace parlor
