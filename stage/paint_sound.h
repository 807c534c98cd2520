#pragma once
#include "platform/audio/audio_clip.h"

namespace parlor {

// The painting sound while a finger paints: started once and kept looping, not restarted every frame
// (a restart per frame is a buzz).
class PaintSound {
 public:
  static void Keep(const eng::AudioClipPtr& clip);
  static void Stop();
  // Whether the effect player is playing this clip now.
  static bool Playing(const eng::AudioClipPtr& clip);
};

}  // namespace parlor
