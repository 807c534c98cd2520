#include "verification/anti_addiction_mgr.h"

#include "core/fun.h"

namespace parlor {

void AntiAddictionMgr::CheckCertification() {
  Fun::Log("AntiAddictionMgr.CheckCertification (stand-in): the real-name verification would run here when configured");
}

}  // namespace parlor
