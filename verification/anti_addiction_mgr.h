#pragma once
#include "core/ya_single_mono.h"

namespace parlor {

// Real-name verification and the minors' stop. For now a stand-in whose check only logs.
class AntiAddictionMgr : public YaSingleMono<AntiAddictionMgr> {
 public:
  void CheckCertification();
};

}  // namespace parlor
