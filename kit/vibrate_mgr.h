#pragma once
#include <cstdint>
#include <functional>

#include "platform/scene/routine.h"

namespace parlor {

// Short vibration pulses while vibration is switched on. The game sends the pulses to the device
// utilities; with no receiver installed a pulse does nothing.
class VibrateMgr {
 public:
  static inline bool VibrateOn = true;

  using PulseSink = std::function<void(std::int64_t milliseconds)>;
  static void SetPulseSink(PulseSink sink);

  // 50 ms.
  static void VibrateOnce();
  // 30 ms.
  static void VibrateOnDrag();
  // 30 ms pulses every 0.02 s of game time for `duration` seconds: one per 0.02 step below it. Host it
  // on an object (the root object for the core services).
  static eng::Routine VibrateAuto(float duration);
  static void SetVibrationOnOff(bool vibrateOn);

 private:
  static void Pulse(std::int64_t milliseconds);
};

}  // namespace parlor
