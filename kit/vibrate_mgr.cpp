#include "kit/vibrate_mgr.h"

namespace parlor {
namespace {

constexpr std::int64_t kOnceMilliseconds = 50;
constexpr std::int64_t kDragMilliseconds = 30;
constexpr float kAutoStepSeconds = 0.02f;

VibrateMgr::PulseSink& Sink() {
  static VibrateMgr::PulseSink sink;
  return sink;
}

}  // namespace

void VibrateMgr::SetPulseSink(PulseSink sink) { Sink() = std::move(sink); }

void VibrateMgr::Pulse(std::int64_t milliseconds) {
  if (Sink()) Sink()(milliseconds);
}

void VibrateMgr::VibrateOnce() {
  if (VibrateOn) Pulse(kOnceMilliseconds);
}

void VibrateMgr::VibrateOnDrag() {
  if (VibrateOn) Pulse(kDragMilliseconds);
}

eng::Routine VibrateMgr::VibrateAuto(float duration) {
  // The switch is read once: a run that has begun sends all its pulses.
  if (!VibrateOn) co_return;
  // The count steps by 0.02 per pulse, whatever time really passed between the frames.
  for (float counter = 0; counter < duration; counter += kAutoStepSeconds) {
    Pulse(kDragMilliseconds);
    co_await eng::WaitSeconds{kAutoStepSeconds};
  }
}

void VibrateMgr::SetVibrationOnOff(bool vibrateOn) { VibrateOn = vibrateOn; }

}  // namespace parlor
