/*
 * Judges whether a buffer holds a sound of the stated kind, answering with an empty string for yes
 * and a reason for no. WAV goes through SDL's loader, whose decoded samples are dropped at once;
 * the other two kinds are judged by their opening bytes alone, so a sound cut short after its
 * header still passes.
 */
#include "platform/audio/sound_bytes.h"

#include <SDL.h>

#include <climits>

namespace eng {
namespace {

bool Mp3FrameAt(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size()) return false;
  const auto b0 = static_cast<unsigned char>(bytes[at]), b1 = static_cast<unsigned char>(bytes[at + 1]);
  // Frame sync: eleven set bits, then a version and a layer that are not the reserved ones.
  return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x18) != 0x08 && (b1 & 0x06) != 0;
}

}  // namespace

std::string SoundBytes::WhyNotPlayable(std::string_view bytes, Kind kind) {
  if (bytes.empty()) return "no bytes";
  switch (kind) {
    case Kind::Wav: {
      if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return "too large";
      SDL_AudioSpec format{};
      Uint8* samples = nullptr;
      Uint32 length = 0;
      SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      // The 1 makes SDL close mem whether or not loading succeeds, so no path here closes it.
      if (!mem || !SDL_LoadWAV_RW(mem, 1, &format, &samples, &length))
        return std::string("not a WAV sound: ") + SDL_GetError();
      SDL_FreeWAV(samples);
      return {};
    }
    case Kind::OggVorbis:
      if (bytes.starts_with("OggS") && bytes.substr(0, 64).find("vorbis") != std::string_view::npos) return {};
      return "not an Ogg Vorbis sound";
    case Kind::Mp3:
      if (bytes.starts_with("ID3") || Mp3FrameAt(bytes, 0)) return {};
      return "not an MP3 sound";
  }
  return "unknown kind of sound";
}

}  // namespace eng
