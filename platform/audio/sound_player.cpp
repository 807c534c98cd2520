/*
 * Forwards requests to the device's effect channel or its music stream, as the role decides.
 */
#include "platform/audio/sound_player.h"

namespace eng {

void SoundPlayer::SetMute(bool mute) {
  mute_ = mute;
  // Music passes the change on at once. For an effect the flag is next read by Play, so one
  // already started isn't stopped.
  if (role_ == Role::Music && device_) device_->SetMusicMuted(mute);
}

void SoundPlayer::Play() {
  if (!clip_ || !device_) return;
  if (role_ == Role::Effect) {
    // A muted effect player stays silent rather than starting inaudibly.
    if (!mute_) device_->PlayEffect(*clip_, loop_);
  } else {
    device_->PlayMusic(*clip_, loop_);
  }
}

void SoundPlayer::Stop() {
  if (!device_) return;
  if (role_ == Role::Effect) device_->StopEffect();
  else device_->StopMusic();
}

bool SoundPlayer::IsPlaying() const {
  if (!device_) return false;
  return role_ == Role::Effect ? device_->EffectPlaying() : device_->MusicPlaying();
}

}  // namespace eng
