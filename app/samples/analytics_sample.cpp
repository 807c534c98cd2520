#include "app/samples/analytics_sample.h"

#include "app/samples/sample_buttons.h"
#include "bridge/ads_manager.h"
#include "bridge/analytics.h"
#include "bridge/pelora_analytics.h"
#include "kit/game_settings.h"
#include "kit/timer_mgr.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"

namespace parlor {

void AnalyticsSample::Start() {
  SampleButtons::BindAll<AnalyticsSample>(*this,
                                          {{"LogAdjustEvent", &AnalyticsSample::LogAdjustEvent},
                                           {"LogAdjustRevenueEvent", &AnalyticsSample::LogAdjustRevenueEvent},
                                           {"SetThinkTrackEvent", &AnalyticsSample::SetThinkTrackEvent},
                                           {"SetThinkLoginID", &AnalyticsSample::SetThinkLoginID},
                                           {"SetThinkVistorID", &AnalyticsSample::SetThinkVistorID},
                                           {"SetThinkLogout", &AnalyticsSample::SetThinkLogout},
                                           {"SetThinkSuperProperties", &AnalyticsSample::SetThinkSuperProperties},
                                           {"UnsetThinkProperties", &AnalyticsSample::UnsetThinkProperties},
                                           {"SetThinkTimeTrackEvent", &AnalyticsSample::SetThinkTimeTrackEvent},
                                           {"SetThinkUser", &AnalyticsSample::SetThinkUser},
                                           {"SetThinkUserOnce", &AnalyticsSample::SetThinkUserOnce},
                                           {"SetThinkUserAdd", &AnalyticsSample::SetThinkUserAdd},
                                           {"DeleteThinkUser", &AnalyticsSample::DeleteThinkUser},
                                           {"InitThird", &AnalyticsSample::InitThird}});
}

void AnalyticsSample::LogAdjustEvent() { Analytics::LogAdjustEvent(kTestEventToken); }

void AnalyticsSample::LogAdjustRevenueEvent() { Analytics::LogAdjustRevenueEvent(kTestRevenueToken, 1, "USD"); }

void AnalyticsSample::SetThinkTrackEvent() {
  Analytics::SetThinkTrackEvent("test_key", PropertyMap{{"param1", 1}, {"param2", true}, {"param3", "test"}});
}

void AnalyticsSample::SetThinkLoginID() { Analytics::SetThinkLoginID("Test_user_id"); }

void AnalyticsSample::SetThinkVistorID() { Analytics::SetThinkVistorID("Test_vistor_id"); }

void AnalyticsSample::SetThinkLogout() { Analytics::SetThinkLogout(); }

void AnalyticsSample::SetThinkSuperProperties() {
  Analytics::SetThinkSuperProperties(
      PropertyMap{{"superPropertie1", 2}, {"superPropertie2", false}, {"superPropertie3", "s3"}});
}

void AnalyticsSample::UnsetThinkProperties() { Analytics::UnsetThinkProperties("superPropertie1"); }

void AnalyticsSample::SetThinkTimeTrackEvent() {
  Analytics::SetThinkTrackEvent("test_duration_times", std::nullopt);
  // The timed event ends with the scene if the scene goes first.
  TimerSchedule::Schedule(this, kTimedEventSeconds, [] { Analytics::SetThinkTimeTrackEvent("test_duration_times"); });
}

void AnalyticsSample::SetThinkUser() {
  Analytics::SetThinkUser(PropertyMap{{"Propertie1", 2}, {"Propertie2", true}, {"Propertie3", "p3"}});
}

void AnalyticsSample::SetThinkUserOnce() {
  Analytics::SetThinkUserOnce(PropertyMap{{"p1", 2}, {"p2", true}, {"p3", "p3"}, {"p4", "p4"}});
}

void AnalyticsSample::SetThinkUserAdd() { Analytics::SetThinkUserAdd(PropertyMap{{"test_user_add", 2}}); }

void AnalyticsSample::DeleteThinkUser() { Analytics::DeleteThinkUser(); }

void AnalyticsSample::InitThird() {
  PeloraAnalytics::InitPeloraAnalytics(kTestProject, kTestAppKey, GameSettings::Current().analyticsServerUrl);
  Analytics::InitReYunSDK(kTestReYunKey, "douyin");
  Analytics::InitShuShuSDK(kTestAppKey);
  if (AdsManager* ads = AdsManager::instance.Get()) ads->Init();
}

void AnalyticsSample::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("AnalyticsSample", [](eng::GameObject& node, eng::JsonFieldReader&,
                                                       eng::PrefabLinker&) { node.AddComponent<AnalyticsSample>(); });
}

}  // namespace parlor
