#include "app/samples/pelora_analytics_sample.h"

#include "app/samples/analytics_sample.h"
#include "app/samples/sample_buttons.h"
#include "app/samples/sample_log.h"
#include "bridge/pelora_analytics.h"
#include "kit/game_settings.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"

namespace parlor {

void PeloraAnalyticsSample::Start() {
  using S = PeloraAnalyticsSample;
  SampleButtons::BindAll<S>(*this, {{"SetupAnalyticsWithAppId", &S::SetupAnalyticsWithAppId},
                                    {"LogLaunchWithType", &S::LogLaunchWithType},
                                    {"LogPageViewBeginEventWithPage", &S::LogPageViewBeginEventWithPage},
                                    {"LogPageViewEndEventWithPage", &S::LogPageViewEndEventWithPage},
                                    {"LogPageViewEndEventWithPageWithName", &S::LogPageViewEndEventWithPageWithName},
                                    {"LogClickEventWithPage", &S::LogClickEventWithPage},
                                    {"LogTaskEventWithPageNew", &S::LogTaskEventWithPageNew},
                                    {"LogShowEventWithPage", &S::LogShowEventWithPage},
                                    {"LogEndEventWithArgs", &S::LogEndEventWithArgs},
                                    {"SetUserProperty", &S::SetUserProperty},
                                    {"AddUserProperty", &S::AddUserProperty},
                                    {"UpdateUserProperty", &S::UpdateUserProperty},
                                    {"ResetSession", &S::ResetSession},
                                    {"IncreaseRewardShowCount", &S::IncreaseRewardShowCount},
                                    {"IncreaseInterstitialShowCount", &S::IncreaseInterstitialShowCount},
                                    {"IncreaseNativeShowCount", &S::IncreaseNativeShowCount},
                                    {"IncreaseBannerShowCount", &S::IncreaseBannerShowCount},
                                    {"IncreaseSplashShowCount", &S::IncreaseSplashShowCount},
                                    {"InterspageShowCount", &S::InterspageShowCount},
                                    {"UpdateTrackerNetwork", &S::UpdateTrackerNetwork},
                                    {"GetDeviceId", &S::GetDeviceId}});
}

void PeloraAnalyticsSample::SetupAnalyticsWithAppId() {
  PeloraAnalytics::InitPeloraAnalytics(kTestProject, AnalyticsSample::kTestAppKey,
                                       GameSettings::Current().analyticsServerUrl);
}

void PeloraAnalyticsSample::LogLaunchWithType() { PeloraAnalytics::LogLaunchWithType("test", "test", {}); }

void PeloraAnalyticsSample::LogPageViewBeginEventWithPage() {
  PeloraAnalytics::LogPageViewBeginEventWithPage("test", {PropertyMap{{"1", "a"}, {"2", "b"}}});
}

void PeloraAnalyticsSample::LogPageViewEndEventWithPage() { PeloraAnalytics::LogPageViewEndEventWithPage("test", {}); }

void PeloraAnalyticsSample::LogPageViewEndEventWithPageWithName() {}

void PeloraAnalyticsSample::LogClickEventWithPage() {
  PeloraAnalytics::LogClickEventWithPage("test", "test", "test", {});
}

void PeloraAnalyticsSample::LogTaskEventWithPageNew() {
  PeloraAnalytics::LogTaskEventWithPageNew("test", "test", "test", true,
                                           {PropertyMap{{"0", "a"}, {"1", "b"}, {"2", "c"}}});
}

void PeloraAnalyticsSample::LogShowEventWithPage() {
  PeloraAnalytics::LogShowEventWithPage("test", "test", "test", {});
}

void PeloraAnalyticsSample::LogEndEventWithArgs() {}

void PeloraAnalyticsSample::SetUserProperty() { PeloraAnalytics::SetUserProperty("", true); }

void PeloraAnalyticsSample::AddUserProperty() { PeloraAnalytics::AddUserProperty(""); }

void PeloraAnalyticsSample::UpdateUserProperty() { PeloraAnalytics::UpdateUserProperty(); }

void PeloraAnalyticsSample::ResetSession() { PeloraAnalytics::ResetSession(); }

void PeloraAnalyticsSample::IncreaseRewardShowCount() { PeloraAnalytics::IncreaseRewardShowCount(); }

void PeloraAnalyticsSample::IncreaseInterstitialShowCount() { PeloraAnalytics::IncreaseInterstitialShowCount(); }

void PeloraAnalyticsSample::IncreaseNativeShowCount() { PeloraAnalytics::IncreaseNativeShowCount(); }

void PeloraAnalyticsSample::IncreaseBannerShowCount() { PeloraAnalytics::IncreaseBannerShowCount(); }

void PeloraAnalyticsSample::IncreaseSplashShowCount() { PeloraAnalytics::IncreaseSplashShowCount(); }

void PeloraAnalyticsSample::InterspageShowCount() { PeloraAnalytics::InterspageShowCount(); }

void PeloraAnalyticsSample::UpdateTrackerNetwork() {
  PeloraAnalytics::UpdateTrackerNetwork("test", "test", "test", "test");
}

// The id shows in the scene's log, so a tester can read it off the device.
void PeloraAnalyticsSample::GetDeviceId() { SampleLog::Info("DeviceId: " + PeloraAnalytics::GetDeviceId()); }

void PeloraAnalyticsSample::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("PeloraAnalyticsSample",
                                 [](eng::GameObject& node, eng::JsonFieldReader&, eng::PrefabLinker&) {
                                   node.AddComponent<PeloraAnalyticsSample>();
                                 });
}

}  // namespace parlor
