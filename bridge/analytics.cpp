#include "bridge/analytics.h"

#include "bridge/android_manager.h"
#include "bridge/native_handle.h"
#include "bridge/native_host.h"
#include "bridge/operation_registry.h"
#include "platform/base/log.h"

namespace parlor {
namespace {

using eng::JavaType;

NativeHandle& Instance() {
  static NativeHandle instance(NativeHandle::Instance(Analytics::kClassName));
  return instance;
}

eng::JavaValue Send(std::string_view method, JavaType result, const eng::JavaArgs& args = {}) {
  return Instance().Call(method, result, args);
}

void SendText(std::string_view method, const std::string& text) {
  if (!text.empty()) Send(method, JavaType::Void, {text});
}

void SendMap(std::string_view method, const std::optional<PropertyMap>& dict) {
  if (dict) Send(method, JavaType::Void, {dict->ToJson()});
}

eng::JavaValue Context() { return AndroidManager::GetContext(); }

// Reads the arguments of an operation called by name; a missing or odd one reads as absent.
std::string TextAt(const OperationRegistry::Arguments& args, std::size_t i) {
  const std::string* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
  return text ? *text : std::string();
}

std::optional<PropertyMap> MapAt(const OperationRegistry::Arguments& args, std::size_t i) {
  const PropertyMap* map = i < args.size() ? std::get_if<PropertyMap>(&args[i]) : nullptr;
  return map ? std::optional<PropertyMap>(*map) : std::nullopt;
}

}  // namespace

eng::JavaObject Analytics::AnalyitcsInstance() { return Instance().Get(); }

void Analytics::RegisterNamedOperations() {
  using Args = OperationRegistry::Arguments;
  OperationRegistry::Register(kOperationsType, "LogAdjustEvent", [](const Args& a) { LogAdjustEvent(TextAt(a, 0)); });
  OperationRegistry::Register(kOperationsType, "SetThinkTrackEvent",
                              [](const Args& a) { SetThinkTrackEvent(TextAt(a, 0), MapAt(a, 1)); });
  OperationRegistry::Register(kOperationsType, "SetThinkUserAdd", [](const Args& a) { SetThinkUserAdd(MapAt(a, 0)); });
  OperationRegistry::Register(kOperationsType, "SetThinkUserOnce",
                              [](const Args& a) { SetThinkUserOnce(MapAt(a, 0)); });
  OperationRegistry::Register(kOperationsType, "SetThinkUser", [](const Args& a) { SetThinkUser(MapAt(a, 0)); });
}

void Analytics::UploadAdjustUserDataToServer(const std::string& receiverObject, const std::string& receiverMethod) {
  eng::Log::Info("上传Adjust用户信息到服务端:");
  Send("uploadAdjustUserDataToServer", JavaType::Void, {receiverObject, receiverMethod});
}

void Analytics::LogAdjustEvent(const std::string& eventToken) { SendText("logAdjustEvent", eventToken); }

void Analytics::InitReYunSDK(const std::string& appKey, const std::string& channelId) {
  Send("initReyun", JavaType::Void, {AndroidManager::GetCurrentlyActivity(), appKey, channelId});
}

std::string Analytics::GetReyunID() { return Send("getRenYunId", JavaType::String).AsString(); }

void Analytics::LogReYunEvent(const std::string& eventToken) { SendText("setTrackingEvent", eventToken); }

void Analytics::LogReYunEventLTV(const std::string& eventName, const std::string& revenue) {
  if (!eventName.empty()) Send("setReYunEvent", JavaType::Void, {eventName, revenue});
}

void Analytics::LogAdjustRevenueEvent(const std::string& eventToken, double prices, const std::string& currency) {
  if (!eventToken.empty()) Send("logAdjustRevenueEvent", JavaType::Void, {eventToken, prices, currency});
}

void Analytics::LogReYunRevenueEvent(const std::string& transitionID, double prices, const std::string& currency,
                                     const std::string& payType) {
  // The native side takes the pay type before the currency and the price last.
  Send("logReYunRevenue", JavaType::Void, {transitionID, payType, currency, prices});
}

void Analytics::LogReYunRegisterEvent(const std::string& account) {
  Send("logReYunRegister", JavaType::Void, {account});
}

void Analytics::LogToPeloraKeyAction(const std::string& eventName) {
  Send("logPeloraAction", JavaType::Void, {eventName});
}

void Analytics::InitShuShuSDK(const std::string& appId) {
  Send("initThinkingData", JavaType::Void, {Context(), appId});
}

void Analytics::SetThinkTrackEvent(const std::string& eventName, const std::optional<PropertyMap>& dict) {
  if (eventName.empty()) return;
  Send("logThinkingDataEvent", JavaType::Void, {eventName, dict ? dict->ToJson() : std::string("null")});
}

std::string Analytics::getThinkDataDistinctId() {
  return Send("getThinkingDataDistinctId", JavaType::String).AsString();
}

void Analytics::SetThinkVistorID(const std::string& vistorName) { SendText("setThinkingDataVisitorID", vistorName); }
void Analytics::SetThinkLoginID(const std::string& loginID) { SendText("setThinkingDataUserID", loginID); }
void Analytics::SetThinkLogout() { Send("setThinkingDataLogout", JavaType::Void); }

void Analytics::SetThinkSuperProperties(const std::optional<PropertyMap>& dict) {
  SendMap("setThinkingDataUserSuperProperty", dict);
}

void Analytics::UnsetThinkProperties(const std::string& propertiesName) {
  SendText("unSetThinkingDataUserSuperProperty", propertiesName);
}

void Analytics::SetThinkTimeTrackEvent(const std::string& timeEventName) {
  SendText("logThinkingDataTimeEvent", timeEventName);
}

void Analytics::SetThinkUser(const std::optional<PropertyMap>& dict) { SendMap("setThinkingDataUserProperty", dict); }
void Analytics::SetThinkUserOnce(const std::optional<PropertyMap>& dict) { SendMap("setThinkingDataUserOnce", dict); }
void Analytics::SetThinkUserAdd(const std::optional<PropertyMap>& dict) { SendMap("setThinkingDataUserAdd", dict); }
void Analytics::DeleteThinkUser() { Send("deleteThinkingDataUser", JavaType::Void); }
void Analytics::SaveAttribution(const std::string& att) { Send("setAdjustNetwork", JavaType::Void, {att}); }

std::string Analytics::GetAndroidOAID() { return Send("getAndroidOAID", JavaType::String, {Context()}).AsString(); }
std::string Analytics::GetAndroidIMEI() { return Send("getAndroidIMEI", JavaType::String, {Context()}).AsString(); }
std::string Analytics::GetAndroidId() { return Send("getAndroidId", JavaType::String, {Context()}).AsString(); }

void Analytics::LogAppsFlyerEvent(const std::string& eventName) { SendText("logAppFlyerEvent", eventName); }

}  // namespace parlor
