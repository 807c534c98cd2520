#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"

namespace eng {

// What the game's players need from the sound hardware: one effect channel, one music stream, and a chime
// channel for the short reward sounds that ring over an effect without cutting it.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // A new effect replaces the one playing.
  virtual void PlayEffect(const AudioClip& clip, bool loop) = 0;
  virtual void StopEffect() = 0;
  virtual bool EffectPlaying() const = 0;
  // A new chime replaces the one ringing; effects and music go on under it.
  virtual void PlayChime(const AudioClip& clip) = 0;
  virtual void PlayMusic(const AudioClip& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  virtual void SetMusicMuted(bool muted) = 0;
  // Losing the window's focus pauses the music; regaining it resumes.
  virtual void SetMusicPaused(bool paused) = 0;
  virtual bool Silent() const = 0;

  // The SDL2_mixer device, or the silent one when no audio device opens (headless, CI).
  static std::shared_ptr<AudioDevice> Open(bool wantSound);
};

}  // namespace eng
