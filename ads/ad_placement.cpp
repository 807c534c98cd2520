#include "ads/ad_placement.h"

#include "ads/ad_mgr.h"

namespace parlor {
namespace {

struct Listening {
  PlayEvents* events = nullptr;
  PlayChannel<StepStarted>::Token stepStarted = 0;
  PlayChannel<MakeupStepStarted>::Token makeupStepStarted = 0;
  PlayChannel<AccessoryToolShown>::Token accessoryToolShown = 0;
  PlayChannel<StageCleared>::Token stageCleared = 0;
};

Listening& Current() {
  static Listening listening;
  return listening;
}

}  // namespace

void AdPlacement::Listen(PlayEvents& events) {
  Listening& now = Current();
  if (now.events == &events) return;
  Stop();
  now.events = &events;
  now.stepStarted = events.stepStarted.Subscribe(&AdPlacement::OnStepStarted);
  now.makeupStepStarted = events.makeupStepStarted.Subscribe(&AdPlacement::OnMakeupStepStarted);
  now.accessoryToolShown = events.accessoryToolShown.Subscribe(&AdPlacement::OnAccessoryToolShown);
  now.stageCleared = events.stageCleared.Subscribe(&AdPlacement::OnStageCleared);
}

void AdPlacement::Stop() {
  Listening& now = Current();
  if (!now.events) return;
  now.events->stepStarted.Unsubscribe(now.stepStarted);
  now.events->makeupStepStarted.Unsubscribe(now.makeupStepStarted);
  now.events->accessoryToolShown.Unsubscribe(now.accessoryToolShown);
  now.events->stageCleared.Unsubscribe(now.stageCleared);
  now = {};
}

void AdPlacement::OnStepStarted(const StepStarted& event) {
  if (event.kind == StepKind::Colouring) AdMgr::Ins().ShowBanner();
}

// The rule reads the level and the step where the analytics read them, so both name the same step.
void AdPlacement::OnMakeupStepStarted(const MakeupStepStarted&) { AdMgr::Ins().OnMakeupStepStart(); }

void AdPlacement::OnAccessoryToolShown(const AccessoryToolShown&) { AdMgr::HideBanner(); }

void AdPlacement::OnStageCleared(const StageCleared&) { AdMgr::HideBanner(); }

}  // namespace parlor
