#pragma once
#include <memory>

#include "platform/audio/audio_device.h"

namespace eng {

// A sound source: a clip, a loop flag and a mute switch, playing on the device's effect channel or its
// music stream.
class SoundPlayer {
 public:
  enum class Role { Effect, Music };
  SoundPlayer(std::shared_ptr<AudioDevice> device, Role role) : device_(std::move(device)), role_(role) {}

  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  const AudioClipPtr& Clip() const { return clip_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  void SetMute(bool mute);
  bool Mute() const { return mute_; }
  Role GetRole() const { return role_; }

  // Starts the clip from its beginning (nothing without a clip).
  void Play();
  void Stop();
  bool IsPlaying() const;

 private:
  std::shared_ptr<AudioDevice> device_;
  Role role_;
  AudioClipPtr clip_;
  bool loop_ = false, mute_ = false;
};

}  // namespace eng
