#include <gtest/gtest.h>

#include "platform/audio/silent_audio_device.h"
#include "platform/audio/sound_player.h"

using eng::AudioClip;
using eng::SilentAudioDevice;
using eng::SoundPlayer;

TEST(SoundPlayer, SilentDeviceRecordsWhatTheTwoPlayersAsk) {
  auto device = std::make_shared<SilentAudioDevice>();
  SoundPlayer effect(device, SoundPlayer::Role::Effect), music(device, SoundPlayer::Role::Music);
  effect.Play();  // no clip: nothing
  effect.SetClip(std::make_shared<AudioClip>(AudioClip{"Sound/brush", ""}));
  effect.SetLoop(true);
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  music.SetClip(std::make_shared<AudioClip>(AudioClip{"Sound/bgm", ""}));
  music.SetLoop(true);
  music.Play();
  music.SetMute(true);
  effect.SetMute(true);
  effect.SetLoop(false);
  effect.Play();  // a muted effect player stays silent
  device->SetMusicPaused(true);
  EXPECT_TRUE(device->MusicMuted());
  // The list is compared whole, so the calls that leave no entry count too: the Play without a
  // clip, muting the effect player once it had stopped, and its muted Play.
  EXPECT_EQ(device->Requests(), (std::vector<std::string>{"effect loop Sound/brush", "effect stop",
                                                          "music loop Sound/bgm", "music mute", "music pause"}));
}

TEST(SoundPlayer, OpeningWithoutSoundGivesTheSilentDevice) {
  auto device = eng::AudioDevice::Open(false);
  // Stops here on a null device, as the next line dereferences it.
  ASSERT_TRUE(device);
  EXPECT_TRUE(device->Silent());
}

// A headless game asks for sounds on every level; the silent device keeps only the latest requests.
TEST(SoundPlayer, SilentDeviceKeepsOnlyTheLatestRequests) {
  SilentAudioDevice device;
  const int asked = 20 * static_cast<int>(SilentAudioDevice::kKeptRequests);
  for (int i = 0; i < asked; ++i) device.PlayEffect(AudioClip{"Sound/tap" + std::to_string(i), ""}, false);
  device.StopEffect();
  ASSERT_EQ(device.Requests().size(), SilentAudioDevice::kKeptRequests);
  EXPECT_EQ(device.Requests().back(), "effect stop");
  EXPECT_EQ(device.Requests().front(),
            "effect play Sound/tap" + std::to_string(asked + 1 - SilentAudioDevice::kKeptRequests));
}
