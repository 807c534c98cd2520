#pragma once
#include <memory>

#include "platform/audio/audio_device.h"

namespace parlor {

// The sound device of this run, made once by the app before the scene is built: SDL2_mixer in a
// window (opened on a thread of its own once the window is there), the silent device headless or when no
// device opens.
class AppAudio {
 public:
  static void Open(bool wantSound);
  // Starts opening the sound device asked for by Open; SDL's video must have started first.
  static void StartOpening();
  // The opened device; the silent one when nothing was opened (tests building scenes directly).
  static const std::shared_ptr<eng::AudioDevice>& Device();
  static void Close();
};

}  // namespace parlor
