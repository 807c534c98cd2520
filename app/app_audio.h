#pragma once
#include <functional>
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
  // Puts a device in front of the opened one (which `wrap` is given), before the scene asks for it.
  static void Wrap(const std::function<std::shared_ptr<eng::AudioDevice>(std::shared_ptr<eng::AudioDevice>)>& wrap);
  static void Close();
};

}  // namespace parlor
