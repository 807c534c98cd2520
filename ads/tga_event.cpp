#include "ads/tga_event.h"

#include "bridge/operation_registry.h"

namespace parlor {
namespace {

// Must match the registered type name letter for letter, or every call here finds nothing.
constexpr const char* kAnalyticsType = "OrvoSDK.Analytics";

void Send(const std::string& eventName, PropertyMap properties) {
  OperationRegistry::Invoke(kAnalyticsType, "SetThinkTrackEvent", {eventName, std::move(properties)});
}

// The operation name picks how the value is applied; the argument is always a map with a single
// pair.
void SetUser(const char* operation, const std::string& property, PropertyValue value) {
  OperationRegistry::Invoke(kAnalyticsType, operation, {PropertyMap{{property, std::move(value)}}});
}

}  // namespace

void TGAEvent::LogAdjustEvent(const std::string& eventTrack) {
  OperationRegistry::Invoke(kAnalyticsType, "LogAdjustEvent", {eventTrack});
}

void TGAEvent::TrackCommonEvent(const std::string& eventName) {
  // The empty second argument holds the place of the property map, so the operation gets two
  // arguments as it does from Send.
  OperationRegistry::Invoke(kAnalyticsType, "SetThinkTrackEvent", {eventName, std::monostate{}});
}

void TGAEvent::TrackFinishEvent(const std::string& eventName, float duration) {
  Send(eventName, {{"duration", duration}});
}

void TGAEvent::TrackStoryEvent(const std::string& eventName, const std::string& key, PropertyValue value) {
  Send(eventName, {{key, std::move(value)}});
}

void TGAEvent::TrackStoryIndexEvent(const std::string& eventName, int index) {
  TrackStoryEvent(eventName, "story_index", index);
}

// Calls Send itself because TrackStoryEvent carries only one pair.
void TGAEvent::TrackStoryIndexEvent(const std::string& eventName, int index, float duration) {
  Send(eventName, {{"story_index", index}, {"duration", duration}});
}

void TGAEvent::TrackIndexEvent(const std::string& eventName, int index) { Send(eventName, {{"index", index}}); }

void TGAEvent::TrackIndexEventExt(const std::string& eventName, const std::string& key1, PropertyValue value1,
                                  const std::string& key2, PropertyValue value2) {
  Send(eventName, {{key1, std::move(value1)}, {key2, std::move(value2)}});
}

// The game type goes under "game" and the index under "index", the same key TrackIndexEvent uses.
void TGAEvent::TrackHintIndexEvent(const std::string& eventName, const std::string& gameType, int index) {
  Send(eventName, {{"game", gameType}, {"index", index}});
}

void TGAEvent::TrackGetPropEvent(const std::string& eventName, int icon) { Send(eventName, {{"icon", icon}}); }

// The event name is fixed here; the argument becomes the value of "name".
void TGAEvent::TrackProductNameEvent(const std::string& productName) { Send("app_open", {{"name", productName}}); }

void TGAEvent::TrackPodLevelFinishEvent(int stage, float duration, int skip) {
  Send("win", {{"stage", stage}, {"duration", duration}, {"skip", skip}});
}

// Passes the amount to add, unlike TrackUserUpdateProperty, which passes the latest value.
void TGAEvent::TrackSetUserAddProperty(const std::string& userProperty, int addNum) {
  SetUser("SetThinkUserAdd", userProperty, addNum);
}

// Uses a separate operation from the plain setter, so swapping the two names changes how a
// repeated call is treated.
void TGAEvent::TrackSetUserOneceProperty(const std::string& userProperty, int index) {
  SetUser("SetThinkUserOnce", userProperty, index);
}

// The argument's type picks the overload and so the type sent: "loading_days" goes as a number,
// "in_date" as text.
void TGAEvent::TrackUserUpdateProperty(const std::string& propertyName, int latestNum) {
  SetUser("SetThinkUser", propertyName, latestNum);
}

void TGAEvent::TrackUserUpdateProperty(const std::string& propertyName, const std::string& latestValue) {
  SetUser("SetThinkUser", propertyName, latestValue);
}

}  // namespace parlor
