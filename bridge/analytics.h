#pragma once
#include <optional>
#include <string>

#include "bridge/property_map.h"
#include "platform/native/java_bridge.h"

namespace parlor {

// The game's analytics (Adjust, ThinkingData, ReYun, AppsFlyer) through the native analytics manager.
// Each operation is one native call; without the manager every operation does nothing and the text
// queries answer the empty text. Texts marked "skipped when empty" and maps marked "skipped when
// absent" make no call then.
class Analytics {
 public:
  static constexpr const char* kClassName = "com.vostra.analytics.Analytics";
  // The type name under which the event operations are offered to callers that look them up by name.
  static constexpr const char* kOperationsType = "OrvoSDK.Analytics";

  static eng::JavaObject AnalyitcsInstance();
  // Offers LogAdjustEvent, SetThinkTrackEvent, SetThinkUserAdd, SetThinkUserOnce and SetThinkUser by name.
  static void RegisterNamedOperations();

  static void UploadAdjustUserDataToServer(const std::string& receiverObject, const std::string& receiverMethod);
  static void LogAdjustEvent(const std::string& eventToken);
  static void InitReYunSDK(const std::string& appKey, const std::string& channelId);
  static std::string GetReyunID();
  static void LogReYunEvent(const std::string& eventToken);
  static void LogReYunEventLTV(const std::string& eventName, const std::string& revenue);
  static void LogAdjustRevenueEvent(const std::string& eventToken, double prices, const std::string& currency);
  static void LogReYunRevenueEvent(const std::string& transitionID, double prices, const std::string& currency,
                                   const std::string& payType);
  static void LogReYunRegisterEvent(const std::string& account);
  static void LogToPeloraKeyAction(const std::string& eventName);
  static void InitShuShuSDK(const std::string& appId);
  // An absent map is sent as the text "null".
  static void SetThinkTrackEvent(const std::string& eventName, const std::optional<PropertyMap>& dict);
  static std::string getThinkDataDistinctId();
  static void SetThinkVistorID(const std::string& vistorName);
  static void SetThinkLoginID(const std::string& loginID);
  static void SetThinkLogout();
  static void SetThinkSuperProperties(const std::optional<PropertyMap>& dict);
  static void UnsetThinkProperties(const std::string& propertiesName);
  static void SetThinkTimeTrackEvent(const std::string& timeEventName);
  static void SetThinkUser(const std::optional<PropertyMap>& dict);
  static void SetThinkUserOnce(const std::optional<PropertyMap>& dict);
  static void SetThinkUserAdd(const std::optional<PropertyMap>& dict);
  static void DeleteThinkUser();
  static void SaveAttribution(const std::string& att);
  static std::string GetAndroidOAID();
  static std::string GetAndroidIMEI();
  static std::string GetAndroidId();
  static void LogAppsFlyerEvent(const std::string& eventName);
};

}  // namespace parlor
