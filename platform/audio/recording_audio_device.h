#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/wav_file_writer.h"

namespace eng {

// Passes every request on to the device that plays it, and mixes the same effect channel and music stream
// in software into a WAV file, on the game's clock: Advance adds the sound of each frame's time. WAV clips
// are mixed (converted to 16-bit stereo at 44.1 kHz); a clip of another kind is silent in the file (logged
// once per clip). The mix follows the mixer's rules: a new effect (or chime) replaces the one playing, muted music
// runs on unheard, paused music holds its place.
class RecordingAudioDevice : public AudioDevice {
 public:
  RecordingAudioDevice(std::shared_ptr<AudioDevice> playing, WavFileWriter file);

  // Mixes `seconds` more of what is playing into the file.
  void Advance(double seconds);
  // Writes what is mixed so far and closes the file; false with the reason when a write failed.
  bool Finish(std::string& error);

  void PlayEffect(const AudioClip& clip, bool loop) override;
  void StopEffect() override;
  bool EffectPlaying() const override { return playing_->EffectPlaying(); }
  void PlayChime(const AudioClip& clip) override;
  void PlayMusic(const AudioClip& clip, bool loop) override;
  void StopMusic() override;
  bool MusicPlaying() const override { return playing_->MusicPlaying(); }
  void SetMusicMuted(bool muted) override;
  void SetMusicPaused(bool paused) override;
  bool Silent() const override { return playing_->Silent(); }

 private:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;  // interleaved stereo
  struct Voice {
    Samples samples;
    size_t at = 0;
    bool loop = false;
  };
  Samples Decoded(const AudioClip& clip);
  static void MixInto(std::vector<int32_t>& mix, Voice& voice, bool heard);

  std::shared_ptr<AudioDevice> playing_;
  WavFileWriter file_;
  std::map<std::string, Samples> decoded_;  // by file; null for one that does not decode
  Voice effect_, chime_, music_;
  bool musicMuted_ = false, musicPaused_ = false;
  double clock_ = 0;
};

}  // namespace eng
