#pragma once
#include "platform/scene/component.h"

namespace parlor {

// The SDK test menu: one button per test scene.
class Main : public eng::Component {
 public:
  void OnClickAdsSampleBtn();
  void OnClickPromotionSampleBtn();
  void OnClickUtilsSampleBtn();
  void onClickAnalyticsSample();

  static void RegisterPrefabType();

 protected:
  void Start() override;
};

}  // namespace parlor
