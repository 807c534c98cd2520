/*
 * Loads the mixer library at run time and fills a table of its functions, looked up by name. The
 * first Get call does the work and later calls return the same result, including a null after
 * failure. The table is handed out only when every lookup succeeded, so callers need not check
 * single pointers.
 */
#include "platform/audio/mixer_library.h"

#include <dlfcn.h>

#include "platform/base/log.h"

namespace eng {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// Stores the symbol's address as the type of the field passed in, and adds a name that was not
// found to `missing`, so two failures read "Mix_Init, Mix_Playing".
template <class F>
bool Find(void* library, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function) missing += std::string(missing.empty() ? "" : ", ") + name;
  return function != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  // Initialisation of a local static runs once even if several threads call together; the others
  // wait for it.
  static const MixerLibrary* const loaded = []() -> const MixerLibrary* {
    // Kept for the rest of the run: the mixer's threads may still be running at exit.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      Log::Error(std::string("no sound: cannot load ") + kLibrary + " (" + dlerror() + ")");
      return nullptr;
    }
    // Static so that the returned pointer stays valid after the lambda ends.
    static MixerLibrary mixer;
    std::string missing;
    Find(library, "Mix_OpenAudio", mixer.OpenAudio, missing);
    Find(library, "Mix_CloseAudio", mixer.CloseAudio, missing);
    Find(library, "Mix_Init", mixer.Init, missing);
    Find(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing);
    Find(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW, missing);
    Find(library, "Mix_FreeChunk", mixer.FreeChunk, missing);
    Find(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed, missing);
    Find(library, "Mix_HaltChannel", mixer.HaltChannel, missing);
    Find(library, "Mix_Playing", mixer.Playing, missing);
    Find(library, "Mix_LoadMUS", mixer.LoadMUS, missing);
    Find(library, "Mix_FreeMusic", mixer.FreeMusic, missing);
    Find(library, "Mix_PlayMusic", mixer.PlayMusic, missing);
    Find(library, "Mix_HaltMusic", mixer.HaltMusic, missing);
    Find(library, "Mix_PlayingMusic", mixer.PlayingMusic, missing);
    Find(library, "Mix_VolumeMusic", mixer.VolumeMusic, missing);
    Find(library, "Mix_PauseMusic", mixer.PauseMusic, missing);
    Find(library, "Mix_ResumeMusic", mixer.ResumeMusic, missing);
    // Checked after all lookups, so one log line names every absent function.
    if (!missing.empty()) {
      Log::Error(std::string("no sound: ") + kLibrary + " lacks " + missing);
      return nullptr;
    }
    return &mixer;
  }();
  return loaded;
}

}  // namespace eng
