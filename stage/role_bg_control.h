#pragma once
#include "core/ya_single_mono.h"

namespace parlor {

// The full-screen background behind the character. For now a stand-in whose set-up only logs.
class RoleBGControl : public YaSingleMono<RoleBGControl> {
 public:
  void OnInit();
};

}  // namespace parlor
