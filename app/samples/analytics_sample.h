#pragma once
#include "platform/scene/component.h"

namespace parlor {

// The analytics test scene: a button per operation of the analytics bridge, each called with test values.
class AnalyticsSample : public eng::Component {
 public:
  static constexpr const char* kTestEventToken = "t3st02";
  static constexpr const char* kTestRevenueToken = "t3st03";
  static constexpr const char* kTestProject = "Test0720";
  static constexpr const char* kTestAppKey = "test-app-key-0720";
  static constexpr const char* kTestReYunKey = "test-reyun-key";
  static constexpr float kTimedEventSeconds = 10;

  void LogAdjustEvent();
  void LogAdjustRevenueEvent();
  void SetThinkTrackEvent();
  void SetThinkLoginID();
  void SetThinkVistorID();
  void SetThinkLogout();
  void SetThinkSuperProperties();
  void UnsetThinkProperties();
  void SetThinkTimeTrackEvent();
  void SetThinkUser();
  void SetThinkUserOnce();
  void SetThinkUserAdd();
  void DeleteThinkUser();
  void InitThird();

  static void RegisterPrefabType();

 protected:
  void Start() override;
};

}  // namespace parlor
