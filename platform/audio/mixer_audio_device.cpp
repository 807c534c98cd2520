#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio/mixer_library.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/base/log.h"

namespace eng {
namespace {
constexpr int kEffectChannel = 0, kChimeChannel = 1;
}

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::TryOpen() {
  const MixerLibrary* mix = MixerLibrary::Get();
  if (!mix) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->Init(MIX_INIT_OGG | MIX_INIT_MP3);
  mix->AllocateChannels(2);
  return std::shared_ptr<MixerAudioDevice>(new MixerAudioDevice(*mix));
}

MixerAudioDevice::~MixerAudioDevice() {
  // Playback stops first, then the music and chunks are freed while the mixer is still open, and
  // only then is it closed.
  mix_.HaltChannel(-1);
  mix_.HaltMusic();
  music_.reset();
  chunks_.clear();
  mix_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerAudioDevice::Chunk(const AudioClip& clip) {
  auto& chunk = chunks_[clip.file];
  if (!chunk) {
    Mix_Chunk* loaded = mix_.LoadWAV_RW(SDL_RWFromFile(clip.file.c_str(), "rb"), 1);
    if (!loaded) {
      Log::Error("cannot play sound \"" + clip.name + "\": " + SDL_GetError());
      chunks_.erase(clip.file);
      return nullptr;
    }
    chunk = std::shared_ptr<void>(loaded, [free = mix_.FreeChunk](void* c) { free(static_cast<Mix_Chunk*>(c)); });
  }
  return chunk.get();
}

void MixerAudioDevice::PlayEffect(const AudioClip& clip, bool loop) {
  if (void* chunk = Chunk(clip))
    mix_.PlayChannelTimed(kEffectChannel, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0, -1);
}

void MixerAudioDevice::PlayChime(const AudioClip& clip) {
  if (void* chunk = Chunk(clip)) mix_.PlayChannelTimed(kChimeChannel, static_cast<Mix_Chunk*>(chunk), 0, -1);
}

void MixerAudioDevice::StopEffect() { mix_.HaltChannel(kEffectChannel); }
bool MixerAudioDevice::EffectPlaying() const { return mix_.Playing(kEffectChannel) != 0; }

void MixerAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  // Loaded before the old stream is halted, so a file that fails to load leaves the current music
  // playing.
  Mix_Music* music = mix_.LoadMUS(clip.file.c_str());
  if (!music) {
    Log::Error("cannot play music \"" + clip.name + "\": " + SDL_GetError());
    return;
  }
  mix_.HaltMusic();
  // Replacing the pointer frees the previous stream, which was halted just above.
  music_ = std::shared_ptr<void>(music, [free = mix_.FreeMusic](void* m) { free(static_cast<Mix_Music*>(m)); });
  mix_.VolumeMusic(muted_ ? 0 : MIX_MAX_VOLUME);
  // Unlike the effect call, this argument counts plays, so 1 means once.
  mix_.PlayMusic(music, loop ? -1 : 1);
}

void MixerAudioDevice::StopMusic() { mix_.HaltMusic(); }
bool MixerAudioDevice::MusicPlaying() const { return mix_.PlayingMusic() != 0; }

void MixerAudioDevice::SetMusicMuted(bool muted) {
  // Remembered so that PlayMusic can apply it to later streams.
  muted_ = muted;
  mix_.VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

void MixerAudioDevice::SetMusicPaused(bool paused) {
  if (paused) mix_.PauseMusic();
  else mix_.ResumeMusic();
}

std::shared_ptr<AudioDevice> AudioDevice::Open(bool wantSound) {
  if (wantSound)
    if (auto mixer = MixerAudioDevice::TryOpen()) return mixer;
  if (wantSound) Log::Info("no audio device: sound is silent");
  return std::make_shared<SilentAudioDevice>();
}

}  // namespace eng
