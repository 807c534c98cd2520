/*
 * Opens the real mixer device and checks that music and an effect report playing until each is
 * stopped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/mixer_audio_device.h"

using namespace eng;

// The mixer, loaded when sound opens, plays the packed sounds; SDL's dummy driver stands in for a sound card.
TEST(MixerAudioDevice, LoadsTheMixerAndPlaysPackedSounds) {
  // The variable is set only around the opening, so later tests in the process do not inherit the
  // dummy driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::shared_ptr<MixerAudioDevice> device = MixerAudioDevice::TryOpen();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(device) << "SDL2_mixer did not open on the dummy driver";
  const std::filesystem::path sounds = std::filesystem::path(PARLOR_SOURCE_DIR) / "assets/Resources/Sound";
  const std::string music = (sounds / "bgm.wav").string(), effect = (sounds / "tap.wav").string();
  EXPECT_FALSE(device->Silent());
  // Both sounds loop, so neither can run out before it is checked.
  device->PlayMusic({"music", music}, true);
  EXPECT_TRUE(device->MusicPlaying());
  device->PlayEffect({"effect", effect}, true);
  EXPECT_TRUE(device->EffectPlaying());
  device->StopEffect();
  device->StopMusic();
  EXPECT_FALSE(device->EffectPlaying());
  EXPECT_FALSE(device->MusicPlaying());
}
