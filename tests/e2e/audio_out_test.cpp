// The run's sound written to a WAV file: what plays, and when, heard in the file the way a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "run_parlor.h"
#include "support/recorded_wav.h"
#include "support/scratch_folder.h"

namespace {

const std::string kSource = PARLOR_SOURCE_DIR;

RecordedWav Clip(const std::string& name) {
  std::optional<RecordedWav> clip = RecordedWav::Read(kSource + "/assets/Resources/Sound/" + name + ".wav");
  EXPECT_TRUE(clip && clip->channels == 1 && clip->rate == 44100) << name;
  return clip.value_or(RecordedWav{});
}

// The left channel with the background tune (which loops from the first frame) taken out: the effects alone.
std::vector<int> EffectsOnly(const RecordedWav& run, const RecordedWav& tune) {
  std::vector<int> left(run.samples.size() / 2);
  for (size_t i = 0; i < left.size(); ++i)
    left[i] = run.samples[2 * i] - (tune.samples.empty() ? 0 : tune.samples[i % tune.samples.size()]);
  return left;
}

size_t At(double seconds) { return static_cast<size_t>(std::lround(seconds * 44100)); }

bool SilentBetween(const std::vector<int>& sound, double from, double to) {
  for (size_t i = At(from); i < std::min(sound.size(), At(to)); ++i)
    if (sound[i] != 0) return false;
  return true;
}

// Where a sound first starts after `from`, in seconds; -1 when none does.
double OnsetAfter(const std::vector<int>& sound, double from) {
  for (size_t i = At(from); i < sound.size(); ++i)
    if (sound[i] != 0) return static_cast<double>(i) / 44100;
  return -1;
}

// The sound with the clip, begun at `onset` (as ClipUntil lines it up), taken out: what rings over it.
std::vector<int> Without(std::vector<int> sound, double onset, const RecordedWav& clip) {
  size_t lead = 0;
  while (lead < clip.samples.size() && clip.samples[lead] == 0) ++lead;
  const size_t start = At(onset) - std::min(At(onset), lead);
  for (size_t k = 0; k < clip.samples.size() && start + k < sound.size(); ++k) sound[start + k] -= clip.samples[k];
  return sound;
}

// Until when, in seconds, the sound from `onset` on is the clip (looped, up to `most` seconds), sample for
// sample. The onset is the first sample that is not zero: the clip may begin with zeros of its own.
double ClipUntil(const std::vector<int>& sound, double onset, const RecordedWav& clip, double most) {
  if (clip.samples.empty() || onset < 0) return 0;
  size_t lead = 0;
  while (lead < clip.samples.size() && clip.samples[lead] == 0) ++lead;
  const size_t start = At(onset) - std::min(At(onset), lead);
  size_t k = 0;
  while (k < At(most) && start + k < sound.size() && sound[start + k] == clip.samples[k % clip.samples.size()]) ++k;
  return static_cast<double>(start + k) / 44100;
}

// A lipstick level painted in one stroke and finished: the tool's entrance, the paint loop for as long as the
// stroke lasts, the reward chime of the finished look, the finish jingle when the finish screen opens, the
// stars' chime when its count-up ends, and nothing else besides the tune.
TEST(AudioOutTest, ThePaintLoopTheJingleAndTheRewardChimesSoundWhenTheyShould) {
  ScratchFolder dir;
  const std::string wavPath = dir / "run.wav";
  const ParlorRun run = RunParlor("--headless --scene paint --level 1 --settings " + kSource +
                                  "/tests/e2e/data/dev_settings.json --data-dir " + (dir / "data") + " --script " +
                                  kSource + "/tests/e2e/scripts/audio_lipstick_finish.txt --assets-dir " + kSource +
                                  "/assets --audio-out " + wavPath);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::optional<RecordedWav> wav = RecordedWav::Read(wavPath);
  ASSERT_TRUE(wav) << "no WAV file written";
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->bits, 16);
  // The file lasts as long as the run's game time.
  EXPECT_NE(run.output.find(" s of game time"), std::string::npos) << run.output;
  EXPECT_GT(wav->Seconds(), 12.0);
  EXPECT_GT(wav->Loudness(0, 3), 500) << "the background tune is not in the file";

  const std::vector<int> effects = EffectsOnly(*wav, Clip("bgm"));
  // The tool comes in before the stroke starts at 6.5 s; the stroke lasts 2.5 s; Finish is tapped once painting
  // is done, the tool leaves and the finish screen opens.
  const double toolIn = OnsetAfter(effects, 0);
  EXPECT_GT(toolIn, 1.0);
  EXPECT_LT(toolIn, 6.0);
  EXPECT_GT(ClipUntil(effects, toolIn, Clip("tool_in"), 0.69) - toolIn, 0.68) << "at " << toolIn << " s";
  EXPECT_TRUE(SilentBetween(effects, toolIn + 0.7, 6.45)) << "a sound before the stroke";
  const double paint = OnsetAfter(effects, toolIn + 0.7);
  EXPECT_NEAR(paint, 6.5, 0.05);
  // The loop is far longer than its one-second clip: it plays for the whole stroke and stops with it.
  EXPECT_NEAR(ClipUntil(effects, paint, Clip("lipstick_paint"), 10) - paint, 2.5, 0.05) << "from " << paint << " s";
  // The stroke that finishes the look rings the reward chime at once, whole, and then nothing until the tool leaves.
  const double lookChime = OnsetAfter(effects, paint + 2.5);
  EXPECT_NEAR(lookChime, paint + 2.5, 0.05) << "the paint loop goes on after the stroke";
  const double lookChimeEnd = ClipUntil(effects, lookChime, Clip("chime"), 0.9);
  EXPECT_GT(lookChimeEnd - lookChime, 0.89) << "at " << lookChime << " s";
  EXPECT_TRUE(SilentBetween(effects, lookChimeEnd + 0.01, 9.5));
  const double toolOut = OnsetAfter(effects, lookChimeEnd + 0.01);
  EXPECT_GT(toolOut, 9.5);
  EXPECT_LT(toolOut, 10.8);
  const double left = ClipUntil(effects, toolOut, Clip("tool_out"), 0.7);
  EXPECT_GT(left - toolOut, 0.2) << "at " << toolOut << " s";
  // The finish jingle takes the effect channel from the tool's sound and plays whole (2.2 s), and the stars'
  // chime rings over it as the count-up ends (0.5 s slide, 15 steps of 0.05 s): three stars, the big one.
  const double jingle = OnsetAfter(effects, left);
  const std::vector<int> overJingle = Without(effects, jingle, Clip("finish"));
  const double starsChime = OnsetAfter(overJingle, jingle + 0.01);
  EXPECT_NEAR(starsChime, jingle + 1.25, 0.1);
  EXPECT_GT(ClipUntil(overJingle, starsChime, Clip("chime_big"), 1.5) - starsChime, 1.49)
      << "at " << starsChime << " s";
  const std::vector<int> jingleAlone = Without(effects, starsChime, Clip("chime_big"));
  EXPECT_GT(ClipUntil(jingleAlone, jingle, Clip("finish"), 2.2) - jingle, 2.19) << "at " << jingle << " s";
  EXPECT_TRUE(SilentBetween(Without(overJingle, starsChime, Clip("chime_big")), jingle, wav->Seconds()))
      << "another sound after the finish";
}

// The board mixed to a match: nothing for the colours and the drop that does not match yet (the board's
// buttons are silent), the reward chime for the drop that does, whole, and nothing after it.
TEST(AudioOutTest, TheDropThatMatchesRingsTheChime) {
  ScratchFolder dir;
  const std::string wavPath = dir / "run.wav";
  const ParlorRun run =
      RunParlor("--headless --scene mix --level 0 --settings " + kSource +
                "/tests/e2e/data/dev_settings.json --data-dir " + (dir / "data") + " --script " + kSource +
                "/tests/e2e/scripts/audio_mix_match.txt --assets-dir " + kSource + "/assets --audio-out " + wavPath);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::optional<RecordedWav> wav = RecordedWav::Read(wavPath);
  ASSERT_TRUE(wav) << "no WAV file written";
  const std::vector<int> effects = EffectsOnly(*wav, Clip("bgm"));
  // The second stroke is dropped as its 0.6 s drag ends, 4.3 s into the run.
  const double chime = OnsetAfter(effects, 0);
  EXPECT_NEAR(chime, 4.3, 0.1) << "a sound before the matching drop";
  const double chimeEnd = ClipUntil(effects, chime, Clip("chime"), 0.9);
  EXPECT_GT(chimeEnd - chime, 0.89) << "at " << chime << " s";
  EXPECT_TRUE(SilentBetween(effects, chimeEnd + 0.01, wav->Seconds()));
}

// The file is refused before the run starts when it cannot be written, and the run writes nothing.
TEST(AudioOutTest, AnAudioFileThatCannotBeWrittenIsRefusedUpFront) {
  ScratchFolder dir;
  for (const std::string& path : {dir.Path().string(), dir / "no_such_folder/run.wav", std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    const ParlorRun run = RunParlor("--headless --frames 5 --data-dir " + (dir / "data") + " --audio-out " + path);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--audio-out: cannot write " + path), std::string::npos) << run.output;
  }
}

}  // namespace
