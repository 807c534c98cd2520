#include "ads/da_dian_event_mgr.h"

#include "ads/event_catalogue.h"
#include "bridge/analytics.h"
#include "play/progress.h"

namespace parlor {
namespace {

// A function-local static is built on first use, so a source can be installed at any point of
// start-up.
std::function<int()>& StepIndexSource() {
  static std::function<int()> source;
  return source;
}

int CurLevelIndex() { return Progress::Main().CurLevelIndex(); }

// "step2" is one less than the current index: index 3 is sent as 2, and with no source set the 0
// becomes -1.
void LogInterstitialEvent(const char* eventName) {
  DaDianEventMgr::LogCustomEvent(eventName, EventCatalogue::kLevelId, CurLevelIndex(), EventCatalogue::kStep2,
                                 DaDianEventMgr::CurStepIndex() - 1);
}

}  // namespace

void DaDianEventMgr::LogCustomEvent(const std::string& eventName, const std::string& key1, Value value1,
                                    const std::string& key2, Value value2, const std::string& key3, Value value3,
                                    const std::string& key4, Value value4, const std::string& key5, Value value5) {
  // Points at the by-value parameters, so the loop can move the values out instead of copying
  // them.
  const std::pair<const std::string*, Value*> pairs[] = {
      {&key1, &value1}, {&key2, &value2}, {&key3, &value3}, {&key4, &value4}, {&key5, &value5}};
  PropertyMap properties;
  for (const auto& [key, value] : pairs) {
    // A pair lacking its key or value is skipped without stopping the rest: a missing value1 still
    // lets key2 through.
    if (!key->empty() && value->has_value()) properties.Set(*key, std::move(**value));
  }
  Analytics::SetThinkTrackEvent(eventName, properties.Empty() ? std::nullopt : std::optional(properties));
}

void DaDianEventMgr::LogShouldShowInter() { LogInterstitialEvent(EventCatalogue::kAdTrigger); }

void DaDianEventMgr::LogShowInterCallback() {
  Progress& player = Progress::Main();
  const int total = player.RaiseTotalInterstitialNum();
  Analytics::SetThinkUser(PropertyMap{{EventCatalogue::kInterstitialNum, total}});
  LogInterstitialEvent(EventCatalogue::kAdShow);
}

void DaDianEventMgr::LogShouldShowRewardVideo() {}

void DaDianEventMgr::LogRewardVideoCallback() {
  Progress& player = Progress::Main();
  const int total = player.RaiseTotalRewardNum();
  Analytics::SetThinkUser(PropertyMap{{EventCatalogue::kRewardNum, total}});
}

int DaDianEventMgr::CurStepIndex() { return StepIndexSource() ? StepIndexSource()() : 0; }

void DaDianEventMgr::SetCurStepIndexSource(std::function<int()> source) { StepIndexSource() = std::move(source); }

}  // namespace parlor
