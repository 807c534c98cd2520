#include "platform/audio/silent_audio_device.h"

#include <utility>

namespace eng {

void SilentAudioDevice::Note(std::string request) {
  if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
  requests_.push_back(std::move(request));
}

void SilentAudioDevice::PlayEffect(const AudioClip& clip, bool loop) {
  Note((loop ? "effect loop " : "effect play ") + clip.name);
  effectPlaying_ = true;
}

void SilentAudioDevice::StopEffect() {
  Note("effect stop");
  effectPlaying_ = false;
}

void SilentAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  Note((loop ? "music loop " : "music play ") + clip.name);
  musicPlaying_ = true;
}

void SilentAudioDevice::StopMusic() {
  Note("music stop");
  musicPlaying_ = false;
}

void SilentAudioDevice::SetMusicMuted(bool muted) {
  Note(muted ? "music mute" : "music unmute");
  musicMuted_ = muted;
}

void SilentAudioDevice::SetMusicPaused(bool paused) { Note(paused ? "music pause" : "music resume"); }

}  // namespace eng
