#include "platform/audio/recording_audio_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/silent_audio_device.h"
#include "support/recorded_wav.h"
#include "support/scratch_folder.h"

using namespace eng;

namespace {

const std::string kSounds = std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/Sound/";
const AudioClip kTap{"Sound/tap", kSounds + "tap.wav"};  // under a tenth of a second
const AudioClip kPaint{"Sound/brush_paint", kSounds + "brush_paint.wav"};
const AudioClip kTune{"Sound/bgm", kSounds + "bgm.wav"};

// Loud enough to be a sound, well above a file of zeros.
constexpr double kHeard = 200;

struct Recording {
  ScratchFolder dir;
  std::shared_ptr<SilentAudioDevice> silent = std::make_shared<SilentAudioDevice>();
  std::unique_ptr<RecordingAudioDevice> device;
  std::string path = dir / "run.wav";

  Recording() {
    WavFileWriter file;
    std::string error;
    EXPECT_TRUE(file.Open(path, error)) << error;
    device = std::make_unique<RecordingAudioDevice>(silent, std::move(file));
  }
  // Advances in frames of a sixtieth of a second, as the game does.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) device->Advance(1.0 / 60);
  }
  RecordedWav Finish() {
    std::string error;
    EXPECT_TRUE(device->Finish(error)) << error;
    std::optional<RecordedWav> wav = RecordedWav::Read(path);
    EXPECT_TRUE(wav) << "not a WAV file: " << path;
    return wav.value_or(RecordedWav{});
  }
};

}  // namespace

// Each request sounds in the file for exactly the time it plays, on the game's clock, and reaches the device behind.
TEST(RecordingAudioDevice, WhatPlaysIsHeardWhenItPlaysAndSilenceElsewhere) {
  Recording r;
  r.Run(0.5);                         // 0.0 - 0.5 nothing
  r.device->PlayEffect(kTap, false);  // 0.5 - 0.6 the tap, then nothing
  r.Run(0.5);
  r.device->PlayEffect(kPaint, true);  // 1.0 - 2.5 the loop, far longer than its clip
  r.Run(1.5);
  r.device->StopEffect();  // 2.5 - 3.0 nothing
  r.Run(0.5);
  r.device->SetMusicMuted(true);  // 3.0 - 3.5 muted music
  r.device->PlayMusic(kTune, true);
  r.Run(0.5);
  r.device->SetMusicMuted(false);  // 3.5 - 4.0 the music
  r.Run(0.5);
  r.device->SetMusicPaused(true);  // 4.0 - 4.5 paused
  r.Run(0.5);
  const RecordedWav wav = r.Finish();

  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.dataSize, wav.samples.size() * 2);
  EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
  EXPECT_NEAR(wav.Seconds(), 4.5, 1.0 / 44100);
  struct Window {
    double from, to;
    bool heard;
  };
  const Window windows[] = {{0.0, 0.5, false}, {0.5, 0.56, true}, {0.65, 1.0, false},
                            {1.0, 2.5, true},  {2.0, 2.5, true},  {2.5, 3.0, false},
                            {3.0, 3.5, false}, {3.5, 4.0, true},  {4.0, 4.5, false}};
  for (const Window& w : windows) {
    SCOPED_TRACE(std::to_string(w.from) + " - " + std::to_string(w.to) + " s");
    const double loudness = wav.Loudness(w.from, w.to);
    if (w.heard) EXPECT_GT(loudness, kHeard);
    else EXPECT_EQ(loudness, 0);
  }
  EXPECT_EQ(r.silent->Requests(),
            (std::vector<std::string>{"effect play Sound/tap", "effect loop Sound/brush_paint", "effect stop",
                                      "music mute", "music loop Sound/bgm", "music unmute", "music pause"}));
}

// A clip that is no WAV is silent in the file, and the rest of the recording goes on.
TEST(RecordingAudioDevice, AClipThatDoesNotDecodeIsSilentInTheFile) {
  Recording r;
  r.device->PlayMusic({"Sound/none", kSounds + "no_such_sound.ogg"}, true);
  r.Run(0.5);
  r.device->PlayEffect(kTap, false);
  r.Run(0.5);
  const RecordedWav wav = r.Finish();
  EXPECT_EQ(wav.Loudness(0, 0.5), 0);
  EXPECT_GT(wav.Loudness(0.5, 0.56), kHeard);
}

// The writer names what it could not write, before and after the file is made.
TEST(WavFileWriter, NamesThePathItCannotWrite) {
  ScratchFolder dir;
  WavFileWriter file;
  std::string error;
  const std::string missing = dir / "no_such_folder/run.wav";
  EXPECT_FALSE(file.Open(missing, error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_FALSE(file.Accepting());
  EXPECT_FALSE(file.Finish(error));
  // /dev/full takes the file but none of its writes.
  WavFileWriter full;
  if (full.Open("/dev/full", error)) {
    std::vector<int16_t> second(44100 * 2, 1000);
    for (int i = 0; i < 4; ++i) full.Append(second);
    EXPECT_FALSE(full.Finish(error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  } else {
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  }
}
