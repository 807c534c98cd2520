#include "platform/audio/mixer_library.h"

namespace eng {

// The browser build links SDL2_mixer into the program (a page loads no libraries of its own).
const MixerLibrary* MixerLibrary::Get() {
  static const MixerLibrary linked{
      Mix_OpenAudio,        Mix_CloseAudio,   Mix_Init,        Mix_AllocateChannels, Mix_LoadWAV_RW, Mix_FreeChunk,
      Mix_PlayChannelTimed, Mix_HaltChannel,  Mix_Playing,     Mix_LoadMUS,          Mix_FreeMusic,  Mix_PlayMusic,
      Mix_HaltMusic,        Mix_PlayingMusic, Mix_VolumeMusic, Mix_PauseMusic,       Mix_ResumeMusic};
  return &linked;
}

}  // namespace eng
