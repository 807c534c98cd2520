#include "stage/paint_sound.h"

#include "kit/audio_manager.h"

namespace parlor {

bool PaintSound::Playing(const eng::AudioClipPtr& clip) {
  AudioManager* audio = AudioManager::Ins.Get();
  // The clip is compared too: while the player runs another clip, Keep still starts this one.
  return audio && audio->soundSource && clip && audio->soundSource->Clip() == clip && audio->soundSource->IsPlaying();
}

void PaintSound::Keep(const eng::AudioClipPtr& clip) {
  AudioManager* audio = AudioManager::Ins.Get();
  if (!audio || !clip || Playing(clip)) return;
  audio->PlayAudioEffect(clip, true);
}

void PaintSound::Stop() {
  if (AudioManager* audio = AudioManager::Ins.Get()) audio->StopAudioEffect();
}

}  // namespace parlor
