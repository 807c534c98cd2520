#include "kit/audio_manager.h"

#include "kit/fun.h"
#include "platform/audio/silent_audio_device.h"

namespace parlor {

void AudioManager::Start() { EffectPlayer(); }

eng::SoundPlayer& AudioManager::EffectPlayer() {
  if (!audioDevice) audioDevice = std::make_shared<eng::SilentAudioDevice>();
  if (!soundSource) soundSource = std::make_unique<eng::SoundPlayer>(audioDevice, eng::SoundPlayer::Role::Effect);
  return *soundSource;
}

void AudioManager::PlayAudioEffect(eng::AudioClipPtr audio, bool isLoop) {
  if (!soundOn) return;
  if (!audio) {
    Fun::LogWarning("PlayAudioEffect: no sound clip given");
    return;
  }
  eng::SoundPlayer& player = EffectPlayer();
  player.SetLoop(isLoop);
  player.SetClip(std::move(audio));
  player.Play();
}

void AudioManager::PlayChime(const eng::AudioClipPtr& audio) {
  if (!soundOn) return;
  if (!audio) {
    Fun::LogWarning("PlayChime: no sound clip given");
    return;
  }
  EffectPlayer();
  audioDevice->PlayChime(*audio);
}

void AudioManager::StopAudioEffect() { EffectPlayer().Stop(); }

void AudioManager::SetSoundsOnOff(bool soundOn, bool musicOn) {
  this->soundOn = soundOn;
  if (bgmSource) bgmSource->SetMute(!musicOn);
}

}  // namespace parlor
