#include "stage/role_bg_control.h"

#include "core/fun.h"

namespace parlor {

void RoleBGControl::OnInit() { Fun::Log("RoleBGControl.OnInit (stand-in): the role backgrounds would be set up here"); }

}  // namespace parlor
