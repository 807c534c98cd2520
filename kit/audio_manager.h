#pragma once
#include <memory>

#include "kit/ya_single_mono.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_player.h"

namespace parlor {

// Plays one sound effect at a time and mutes the background music.
class AudioManager : public YaSingleMono<AudioManager> {
 public:
  // The sound hardware both players use; the silent device when the scene gives none.
  std::shared_ptr<eng::AudioDevice> audioDevice;
  // Made when the manager's object starts (or at the first effect, if that comes sooner).
  std::unique_ptr<eng::SoundPlayer> soundSource;
  // The background-music player, set by the scene.
  std::shared_ptr<eng::SoundPlayer> bgmSource;
  bool soundOn = true;

  // Nothing while effects are off; a new effect replaces the one playing.
  void PlayAudioEffect(eng::AudioClipPtr audio, bool isLoop = false);
  // A reward chime on the device's chime channel: it rings over the effect playing (a tap, the finish
  // jingle) without cutting it. Nothing while effects are off.
  void PlayChime(const eng::AudioClipPtr& audio);
  // Stops the effect player whether effects are on or off.
  void StopAudioEffect();
  // An effect already playing keeps playing when effects go off.
  void SetSoundsOnOff(bool soundOn, bool musicOn);

 protected:
  void Start() override;

 private:
  eng::SoundPlayer& EffectPlayer();
};

}  // namespace parlor
