#pragma once
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// Stands in for the mixing board while the game has none: one button commits the level's own shade,
// so the road of a level runs on to the unlock screen.
class MixStandIn : public eng::Cloneable<MixStandIn> {
 public:
  static constexpr int kPercentage = 88;
  ScreenParts::Ref btnCommit;

  void Commit();

  static void RegisterPrefabType();

 protected:
  void Start() override;
};

}  // namespace parlor
