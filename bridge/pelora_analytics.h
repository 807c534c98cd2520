#pragma once
#include <string>
#include <variant>
#include <vector>

#include "bridge/property_map.h"
#include "platform/native/java_bridge.h"

namespace parlor {

// Page views, clicks, tasks and ad show counters through the native page-and-task analytics manager.
// Argument lists go as one JSON array text, or as the empty text when they hold nothing. Without the
// manager every operation does nothing and GetDeviceId() answers the empty text.
class PeloraAnalytics {
 public:
  static constexpr const char* kClassName = "com.vostra.analytics.thinking.ThinkingManager";
  // One item of an argument list: a value, or a property map that goes as a JSON object.
  using ArgItem = std::variant<std::int32_t, float, bool, std::string, PropertyMap>;
  using Args = std::vector<ArgItem>;

  static eng::JavaObject AnalyitcsInstance();
  static eng::JavaObject currentlyActivity();

  static void InitPeloraAnalytics(const std::string& appName, const std::string& appId, const std::string& url);
  static void LogLaunchWithType(const std::string& type, const std::string& reason, const Args& args);
  static void LogPageViewBeginEventWithPage(const std::string& page, const Args& args);
  static void LogPageViewEndEventWithPage(const std::string& page, const Args& args);
  static void LogClickEventWithPage(const std::string& page, const std::string& container, const std::string& action,
                                    const Args& args);
  static void LogTaskEventWithPageNew(const std::string& page, const std::string& container, const std::string& action,
                                      bool status, const Args& args);
  // The ads form: the argument text goes on unchanged.
  static void LogTaskEventWithPage(const std::string& page, const std::string& container, const std::string& action,
                                   bool status, const std::string& args);
  static void LogShowEventWithPage(const std::string& page, const std::string& container, const std::string& action,
                                   const Args& args);
  static void SetUserProperty(const std::string& userProperty, bool once);
  static void AddUserProperty(const std::string& userProperty);
  static void UpdateUserProperty();
  static void ResetSession();
  static void IncreaseRewardShowCount();
  static void IncreaseInterstitialShowCount();
  static void IncreaseNativeShowCount();
  static void IncreaseBannerShowCount();
  static void IncreaseSplashShowCount();
  // The native manager keeps no interstitial-page counter, so this makes no call.
  static void InterspageShowCount();
  static void UpdateTrackerNetwork(const std::string& network, const std::string& campaign, const std::string& adGroup,
                                   const std::string& creative);
  static std::string GetDeviceId();
};

}  // namespace parlor
