#pragma once
#include <string>
#include <string_view>

namespace eng {

// A look at downloaded bytes before they are kept as a sound: WAV is decoded whole; Ogg Vorbis and
// MP3 are known by their headers.
class SoundBytes {
 public:
  enum class Kind { Mp3, Wav, OggVorbis };
  // Empty when the bytes are a sound of that kind; otherwise why not.
  static std::string WhyNotPlayable(std::string_view bytes, Kind kind);
};

}  // namespace eng
