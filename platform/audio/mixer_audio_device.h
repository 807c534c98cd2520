#pragma once
#include <map>
#include <string>

#include "platform/audio/audio_device.h"

namespace eng {

struct MixerLibrary;

// Sound through SDL2_mixer: effects on channel 0, chimes on channel 1, music on the mixer's music stream.
class MixerAudioDevice : public AudioDevice {
 public:
  // Null when SDL has no audio device to open.
  static std::shared_ptr<MixerAudioDevice> TryOpen();
  ~MixerAudioDevice() override;

  void PlayEffect(const AudioClip& clip, bool loop) override;
  void StopEffect() override;
  bool EffectPlaying() const override;
  void PlayChime(const AudioClip& clip) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override;
  void SetMusicMuted(bool muted) override;
  void SetMusicPaused(bool paused) override;
  bool Silent() const override { return false; }

 private:
  explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
  // The clip decoded once (a Mix_Chunk), or null with the reason logged.
  void* Chunk(const AudioClip& clip);
  const MixerLibrary& mix_;
  std::shared_ptr<void> music_;                          // the stream playing, kept alive while it plays
  std::map<std::string, std::shared_ptr<void>> chunks_;  // decoded effects by file
  bool muted_ = false;
};

}  // namespace eng
