#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace eng {

// Plays nothing and writes down what was asked, one line per request, for tests and headless runs:
// "effect play NAME", "effect loop NAME", "effect stop", "chime NAME", "music play NAME", "music loop NAME", "music
// stop", "music mute", "music unmute", "music pause", "music resume". A one-shot effect counts as playing until it is
// stopped or replaced (no clock here). Only the latest requests are kept, so a long headless run does not pile them up.
class SilentAudioDevice : public AudioDevice {
 public:
  static constexpr size_t kKeptRequests = 256;

  void PlayEffect(const AudioClip& clip, bool loop) override;
  void StopEffect() override;
  bool EffectPlaying() const override { return effectPlaying_; }
  void PlayChime(const AudioClip& clip) override { Note("chime " + clip.name); }
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override { return musicPlaying_; }
  void SetMusicMuted(bool muted) override;
  void SetMusicPaused(bool paused) override;
  bool Silent() const override { return true; }

  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  bool MusicMuted() const { return musicMuted_; }

 private:
  void Note(std::string request);

  std::vector<std::string> requests_;
  bool effectPlaying_ = false, musicPlaying_ = false, musicMuted_ = false;
};

}  // namespace eng
