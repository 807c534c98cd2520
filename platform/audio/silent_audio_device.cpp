/*
 * Stands in for a sound device by logging each request as text in requests_ and keeping simple
 * playing and muted flags, without producing sound.
 */
#include "platform/audio/silent_audio_device.h"

namespace eng {

void SilentAudioDevice::PlayEffect(const AudioClip& clip, bool loop) {
  requests_.push_back((loop ? "effect loop " : "effect play ") + clip.name);
  // Nothing ends by itself here: even a one-shot counts as playing until StopEffect.
  effectPlaying_ = true;
}

void SilentAudioDevice::StopEffect() {
  requests_.push_back("effect stop");
  effectPlaying_ = false;
}

void SilentAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  requests_.push_back((loop ? "music loop " : "music play ") + clip.name);
  musicPlaying_ = true;
}

void SilentAudioDevice::StopMusic() {
  requests_.push_back("music stop");
  musicPlaying_ = false;
}

void SilentAudioDevice::SetMusicMuted(bool muted) {
  requests_.push_back(muted ? "music mute" : "music unmute");
  musicMuted_ = muted;
}

// Only logged; musicPlaying_ stays as it was, so paused music still counts as playing.
void SilentAudioDevice::SetMusicPaused(bool paused) { requests_.push_back(paused ? "music pause" : "music resume"); }

}  // namespace eng
