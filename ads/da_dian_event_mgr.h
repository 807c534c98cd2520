#pragma once
#include <functional>
#include <optional>
#include <string>

#include "bridge/property_map.h"

namespace parlor {

// Named analytics events with up to five properties, the interstitial and rewarded-video events, and
// the ad counters on the player's progress.
class DaDianEventMgr {
 public:
  using Value = std::optional<PropertyValue>;

  // Sends one event with the pairs whose key is not empty and whose value is present, in order;
  // with no pair left the event goes with "null" as its properties.
  static void LogCustomEvent(const std::string& eventName, const std::string& key1 = {}, Value value1 = {},
                             const std::string& key2 = {}, Value value2 = {}, const std::string& key3 = {},
                             Value value3 = {}, const std::string& key4 = {}, Value value4 = {},
                             const std::string& key5 = {}, Value value5 = {});

  static void LogShouldShowInter();
  static void LogShowInterCallback();
  // A tool card calls this after requesting a rewarded video; nothing is sent.
  static void LogShouldShowRewardVideo();
  static void LogRewardVideoCallback();

  // Where the stage controller's current step index is read from; until set it reads 0.
  static void SetCurStepIndexSource(std::function<int()> source);
  static int CurStepIndex();
};

}  // namespace parlor
