#include "bridge/pelora_analytics.h"

#include "bridge/android_manager.h"
#include "bridge/native_handle.h"
#include "bridge/native_host.h"

namespace parlor {
namespace {

using eng::JavaType;

NativeHandle& Instance() {
  static NativeHandle instance(NativeHandle::Instance(PeloraAnalytics::kClassName));
  return instance;
}

eng::JavaValue Send(std::string_view method, JavaType result, const eng::JavaArgs& args = {}) {
  return Instance().Call(method, result, args);
}

std::string ItemJson(const PeloraAnalytics::ArgItem& item) {
  if (const auto* map = std::get_if<PropertyMap>(&item)) return map->ToJson();
  const std::string list = PropertyMap::ListToJson({std::visit(
      [](const auto& v) -> PropertyValue {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, PropertyMap>) return 0;
        else return v;
      },
      item)});
  return list.substr(1, list.size() - 2);
}

std::string ArgsText(const PeloraAnalytics::Args& args) {
  if (args.empty()) return std::string();
  std::string text = "[";
  for (const PeloraAnalytics::ArgItem& item : args) text += (text.size() > 1 ? "," : "") + ItemJson(item);
  return text + "]";
}

eng::JavaObject ApplicationContext() {
  static NativeHandle context([](eng::JavaBridge& bridge) {
    const eng::JavaObject activity = PeloraAnalytics::currentlyActivity();
    if (!activity) return eng::JavaObject{};
    return bridge.Call(activity, "getApplicationContext", JavaType::Object).AsObject();
  });
  return context.Get();
}

}  // namespace

eng::JavaObject PeloraAnalytics::AnalyitcsInstance() { return Instance().Get(); }

eng::JavaObject PeloraAnalytics::currentlyActivity() {
  static NativeHandle activity(&AndroidManager::ReadActivity);
  return activity.Get();
}

void PeloraAnalytics::InitPeloraAnalytics(const std::string& appName, const std::string& appId,
                                          const std::string& url) {
  Send("initThinkingData", JavaType::Void, {ApplicationContext(), appName, appId, url});
}

void PeloraAnalytics::LogLaunchWithType(const std::string& type, const std::string& reason, const Args& args) {
  Send("logLaunchEventWithType", JavaType::Void, {type, reason, ArgsText(args)});
}

void PeloraAnalytics::LogPageViewBeginEventWithPage(const std::string& page, const Args& args) {
  Send("logPageViewBeginEventWithPage", JavaType::Void, {page, ArgsText(args)});
}

void PeloraAnalytics::LogPageViewEndEventWithPage(const std::string& page, const Args& args) {
  Send("logPageViewEndEventWithPage", JavaType::Void, {page, ArgsText(args)});
}

void PeloraAnalytics::LogClickEventWithPage(const std::string& page, const std::string& container,
                                            const std::string& action, const Args& args) {
  Send("logClickEventWithPage", JavaType::Void, {page, container, action, ArgsText(args)});
}

void PeloraAnalytics::LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                              const std::string& action, bool status, const Args& args) {
  Send("logTaskEventWithPage", JavaType::Void, {page, container, action, status, ArgsText(args)});
}

void PeloraAnalytics::LogTaskEventWithPage(const std::string& page, const std::string& container,
                                           const std::string& action, bool status, const std::string& args) {
  Send("logTaskEventWithPageAds", JavaType::Void, {page, container, action, status, args});
}

void PeloraAnalytics::LogShowEventWithPage(const std::string& page, const std::string& container,
                                           const std::string& action, const Args& args) {
  Send("logShowEventWithPage", JavaType::Void, {page, container, action, ArgsText(args)});
}

void PeloraAnalytics::SetUserProperty(const std::string& userProperty, bool once) {
  Send("setUserProperty", JavaType::Void, {userProperty, once});
}

void PeloraAnalytics::AddUserProperty(const std::string& userProperty) {
  Send("addUserProperty", JavaType::Void, {userProperty});
}

void PeloraAnalytics::UpdateUserProperty() { Send("updateUserProperty", JavaType::Void); }
void PeloraAnalytics::ResetSession() { Send("resetSession", JavaType::Void); }
void PeloraAnalytics::IncreaseRewardShowCount() { Send("IncreaseRewardShowCount", JavaType::Void); }
void PeloraAnalytics::IncreaseInterstitialShowCount() { Send("increaseInterstitialShowCount", JavaType::Void); }
void PeloraAnalytics::IncreaseNativeShowCount() { Send("IncreaseNativeShowCount", JavaType::Void); }
void PeloraAnalytics::IncreaseBannerShowCount() { Send("IncreaseBannerShowCount", JavaType::Void); }
void PeloraAnalytics::IncreaseSplashShowCount() { Send("IncreaseSplashShowCount", JavaType::Void); }
void PeloraAnalytics::InterspageShowCount() {}

void PeloraAnalytics::UpdateTrackerNetwork(const std::string& network, const std::string& campaign,
                                           const std::string& adGroup, const std::string& creative) {
  Send("updateTrackerNetwork", JavaType::Void, {network, campaign, adGroup, creative});
}

std::string PeloraAnalytics::GetDeviceId() { return Send("getDistinctId", JavaType::String).AsString(); }

}  // namespace parlor
