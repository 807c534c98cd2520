#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"

namespace eng {

// Opens the sound device on a thread of its own, so the first frames do not wait for the sound system
// (a machine without a sound card makes SDL wait up to a tenth of a second before it gives up). Until the
// device is open it keeps what it was asked: the music, mute and pause, and a looping effect, and hands
// them over once it opens; a one-shot effect asked before then is not played late. Without a device it
// stays silent.
class BackgroundAudioDevice : public AudioDevice {
 public:
  // `open` runs on the opening thread and gives the device, or null when there is none.
  using Opener = std::function<std::shared_ptr<AudioDevice>()>;
  explicit BackgroundAudioDevice(Opener open);
  // Waits for the opening to end.
  ~BackgroundAudioDevice() override;
  BackgroundAudioDevice(const BackgroundAudioDevice&) = delete;

  // Starts opening; nothing before this call touches the sound system.
  void Start();
  // Waits until the opening has ended; true when a device opened.
  bool WaitUntilOpen();

  void PlayEffect(const AudioClip& clip, bool loop) override;
  void StopEffect() override;
  bool EffectPlaying() const override;
  void PlayChime(const AudioClip& clip) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override;
  void SetMusicMuted(bool muted) override;
  void SetMusicPaused(bool paused) override;
  bool Silent() const override;

 private:
  // What was asked before the device opened.
  struct Asked {
    std::optional<AudioClip> music;
    bool musicLoop = false;
    bool muted = false;
    bool paused = false;
    std::optional<AudioClip> loopingEffect;
  };
  void Open();

  Opener open_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::shared_ptr<AudioDevice> device_;  // set once the opening has ended with a device
  bool opening_ = false;
  Asked asked_;
};

}  // namespace eng
