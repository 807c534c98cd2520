#pragma once
#include "core/singleton.h"

namespace parlor {

// When ads are shown and what the game tells analytics at start. The ads themselves join with the
// ads bridge; for now it starts analytics and records the start-up user properties.
class AdMgr : public Singleton<AdMgr> {
 public:
  // Starts analytics and records "in_date" (first start only), "app_version" and "loading_days".
  void InitAds();

 private:
  friend class Singleton<AdMgr>;
  AdMgr() = default;
};

}  // namespace parlor
