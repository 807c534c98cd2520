#include "app/desktop/desktop_analytics.h"

namespace parlor {

DesktopAnalytics::DesktopAnalytics(std::set<std::string, std::less<>> methods, SecretArguments secrets,
                                   std::string distinctId)
    : methods_(std::move(methods)), secrets_(std::move(secrets)), distinctId_(std::move(distinctId)) {}

std::unique_ptr<DesktopAnalytics> DesktopAnalytics::Analytics(std::string distinctId) {
  return std::make_unique<DesktopAnalytics>(std::set<std::string, std::less<>>{"uploadAdjustUserDataToServer",
                                                                               "logAdjustEvent",
                                                                               "initReyun",
                                                                               "getRenYunId",
                                                                               "setTrackingEvent",
                                                                               "setReYunEvent",
                                                                               "logAdjustRevenueEvent",
                                                                               "logReYunRevenue",
                                                                               "logReYunRegister",
                                                                               "logPeloraAction",
                                                                               "initThinkingData",
                                                                               "logThinkingDataEvent",
                                                                               "getThinkingDataDistinctId",
                                                                               "setThinkingDataVisitorID",
                                                                               "setThinkingDataUserID",
                                                                               "setThinkingDataLogout",
                                                                               "setThinkingDataUserSuperProperty",
                                                                               "unSetThinkingDataUserSuperProperty",
                                                                               "logThinkingDataTimeEvent",
                                                                               "setThinkingDataUserProperty",
                                                                               "setThinkingDataUserOnce",
                                                                               "setThinkingDataUserAdd",
                                                                               "deleteThinkingDataUser",
                                                                               "setAdjustNetwork",
                                                                               "getAndroidOAID",
                                                                               "getAndroidIMEI",
                                                                               "getAndroidId",
                                                                               "logAppFlyerEvent"},
                                            SecretArguments{{"initReyun", 1}, {"initThinkingData", 1}},
                                            std::move(distinctId));
}

std::unique_ptr<DesktopAnalytics> DesktopAnalytics::ThinkingManager(std::string distinctId) {
  return std::make_unique<DesktopAnalytics>(
      std::set<std::string, std::less<>>{
          "initThinkingData", "logLaunchEventWithType", "logPageViewBeginEventWithPage", "logPageViewEndEventWithPage",
          "logClickEventWithPage", "logTaskEventWithPage", "logTaskEventWithPageAds", "logShowEventWithPage",
          "setUserProperty", "addUserProperty", "updateUserProperty", "resetSession", "IncreaseRewardShowCount",
          "increaseInterstitialShowCount", "IncreaseNativeShowCount", "IncreaseBannerShowCount",
          "IncreaseSplashShowCount", "updateTrackerNetwork", "getDistinctId"},
      SecretArguments{{"initThinkingData", 2}}, std::move(distinctId));
}

std::unique_ptr<DesktopAnalytics> DesktopAnalytics::AdjustStarter() {
  return std::make_unique<DesktopAnalytics>(std::set<std::string, std::less<>>{"start"}, SecretArguments{{"start", 2}},
                                            std::string());
}

bool DesktopAnalytics::IsSecret(std::string_view method, std::size_t argument) const {
  auto found = secrets_.find(method);
  return found != secrets_.end() && found->second == argument;
}

std::optional<eng::JavaValue> DesktopAnalytics::Invoke(const eng::DesktopCall& call) {
  if (!call.onInstance || !methods_.contains(call.method)) return std::nullopt;
  if (call.result == eng::JavaType::String &&
      (call.method == "getThinkingDataDistinctId" || call.method == "getDistinctId")) {
    return eng::JavaValue(distinctId_);
  }
  return eng::JavaValue::EmptyOf(call.result);
}

}  // namespace parlor
