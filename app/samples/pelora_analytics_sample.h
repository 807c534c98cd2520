#pragma once
#include "platform/scene/component.h"

namespace parlor {

// The page-and-task analytics test scene: a button per operation of the page-and-task bridge, mostly
// called with "test" for every text.
class PeloraAnalyticsSample : public eng::Component {
 public:
  static constexpr const char* kTestProject = "TestPelora";

  void SetupAnalyticsWithAppId();
  void LogLaunchWithType();
  void LogPageViewBeginEventWithPage();
  void LogPageViewEndEventWithPage();
  void LogPageViewEndEventWithPageWithName();
  void LogClickEventWithPage();
  void LogTaskEventWithPageNew();
  void LogShowEventWithPage();
  void LogEndEventWithArgs();
  void SetUserProperty();
  void AddUserProperty();
  void UpdateUserProperty();
  void ResetSession();
  void IncreaseRewardShowCount();
  void IncreaseInterstitialShowCount();
  void IncreaseNativeShowCount();
  void IncreaseBannerShowCount();
  void IncreaseSplashShowCount();
  void InterspageShowCount();
  void UpdateTrackerNetwork();
  void GetDeviceId();

  static void RegisterPrefabType();

 protected:
  void Start() override;
};

}  // namespace parlor
