#include "ads/play_event_tracking.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "ads/tga_event.h"

namespace parlor {
namespace {

struct Listening {
  PlayEvents* events = nullptr;
  PlayChannel<LevelStarted>::Token levelStarted = 0;
  PlayChannel<StepStarted>::Token stepStarted = 0;
  PlayChannel<LevelCompleted>::Token levelCompleted = 0;
};

Listening& Current() {
  static Listening listening;
  return listening;
}

}  // namespace

void PlayEventTracking::Listen(PlayEvents& events) {
  Listening& now = Current();
  if (now.events == &events) return;
  Stop();
  now.events = &events;
  now.levelStarted = events.levelStarted.Subscribe(&PlayEventTracking::OnLevelStarted);
  now.stepStarted = events.stepStarted.Subscribe(&PlayEventTracking::OnStepStarted);
  now.levelCompleted = events.levelCompleted.Subscribe(&PlayEventTracking::OnLevelCompleted);
}

void PlayEventTracking::Stop() {
  Listening& now = Current();
  if (!now.events) return;
  now.events->levelStarted.Unsubscribe(now.levelStarted);
  now.events->stepStarted.Unsubscribe(now.stepStarted);
  now.events->levelCompleted.Unsubscribe(now.levelCompleted);
  now = {};
}

void PlayEventTracking::OnLevelStarted(const LevelStarted& event) {
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kLevelStart, EventCatalogue::kLevelId, event.levelIndex);
}

void PlayEventTracking::OnStepStarted(const StepStarted& event) {
  const int step =
      event.kind == StepKind::Colouring ? EventCatalogue::kColouringStep : EventCatalogue::kAccessoriesStep;
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kStepStart, EventCatalogue::kLevelId, event.levelIndex,
                                 EventCatalogue::kStep1, step);
}

void PlayEventTracking::OnLevelCompleted(const LevelCompleted& event) {
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kLevelComplete, EventCatalogue::kLevelId, event.levelIndex);
  TGAEvent::TrackUserUpdateProperty(EventCatalogue::kCompleteNum, event.completedTotal);
}

}  // namespace parlor
