#pragma once
#include <string>

#include "bridge/property_map.h"

namespace parlor {

// Fixed-shape analytics events and the user-property setters. Each operation looks the analytics
// bridge up at run time under "OrvoSDK.Analytics" and returns without sending when nothing is
// registered there.
class TGAEvent {
 public:
  // Uses an operation of its own and passes the name alone.
  static void LogAdjustEvent(const std::string& eventTrack);
  static void TrackCommonEvent(const std::string& eventName);
  // The duration is sent as given under "duration", with no unit conversion.
  static void TrackFinishEvent(const std::string& eventName, float duration);
  static void TrackStoryEvent(const std::string& eventName, const std::string& key, PropertyValue value);
  static void TrackStoryIndexEvent(const std::string& eventName, int index);
  static void TrackStoryIndexEvent(const std::string& eventName, int index, float duration);
  static void TrackIndexEvent(const std::string& eventName, int index);
  // The caller chooses both keys; use it where no fixed shape fits.
  static void TrackIndexEventExt(const std::string& eventName, const std::string& key1, PropertyValue value1,
                                 const std::string& key2, PropertyValue value2);
  static void TrackHintIndexEvent(const std::string& eventName, const std::string& gameType, int index);
  static void TrackGetPropEvent(const std::string& eventName, int icon);
  // Always sends "app_open"; the argument is a property, not the event name.
  static void TrackProductNameEvent(const std::string& productName);
  // Always sends "win", with the keys "stage", "duration" and "skip".
  static void TrackPodLevelFinishEvent(int stage, float duration, int skip);
  static void TrackSetUserAddProperty(const std::string& userProperty, int addNum);
  static void TrackSetUserOneceProperty(const std::string& userProperty, int index);
  static void TrackUserUpdateProperty(const std::string& propertyName, int latestNum);
  static void TrackUserUpdateProperty(const std::string& propertyName, const std::string& latestValue);
};

}  // namespace parlor
