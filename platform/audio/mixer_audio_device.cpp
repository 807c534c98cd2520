#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio/silent_audio_device.h"
#include "platform/base/log.h"

namespace eng {
namespace {
constexpr int kEffectChannel = 0;
}

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  Mix_AllocateChannels(1);
  return std::shared_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::PlayEffect(const AudioClip& clip, bool loop) {
  auto& chunk = chunks_[clip.file];
  if (!chunk) {
    Mix_Chunk* loaded = Mix_LoadWAV(clip.file.c_str());
    if (!loaded) {
      Log::Error("cannot play sound \"" + clip.name + "\": " + Mix_GetError());
      chunks_.erase(clip.file);
      return;
    }
    chunk = std::shared_ptr<void>(loaded, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  }
  Mix_PlayChannel(kEffectChannel, static_cast<Mix_Chunk*>(chunk.get()), loop ? -1 : 0);
}

void MixerAudioDevice::StopEffect() { Mix_HaltChannel(kEffectChannel); }
bool MixerAudioDevice::EffectPlaying() const { return Mix_Playing(kEffectChannel) != 0; }

void MixerAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  Mix_Music* music = Mix_LoadMUS(clip.file.c_str());
  if (!music) {
    Log::Error("cannot play music \"" + clip.name + "\": " + Mix_GetError());
    return;
  }
  Mix_HaltMusic();
  music_ = std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
  Mix_VolumeMusic(muted_ ? 0 : MIX_MAX_VOLUME);
  Mix_PlayMusic(music, loop ? -1 : 1);
}

void MixerAudioDevice::StopMusic() { Mix_HaltMusic(); }
bool MixerAudioDevice::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudioDevice::SetMusicMuted(bool muted) {
  muted_ = muted;
  Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

void MixerAudioDevice::SetMusicPaused(bool paused) {
  if (paused) Mix_PauseMusic();
  else Mix_ResumeMusic();
}

std::shared_ptr<AudioDevice> AudioDevice::Open(bool wantSound) {
  if (wantSound)
    if (auto mixer = MixerAudioDevice::TryOpen()) return mixer;
  if (wantSound) Log::Info("no audio device: sound is silent");
  return std::make_shared<SilentAudioDevice>();
}

}  // namespace eng
