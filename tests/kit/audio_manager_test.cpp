#include "kit/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/silent_audio_device.h"
#include "platform/content/resources.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

// The audio manager on the silent device, with the background tune looping on its music player.
class AudioManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::GameObject* object = eng::GameObject::Create("AudioManager");
    audio = object->AddComponent<AudioManager>();
    audio->audioDevice = device;
    audio->bgmSource = std::make_shared<eng::SoundPlayer>(device, eng::SoundPlayer::Role::Music);
    audio->bgmSource->SetClip(eng::Resources::LoadAudio("Sound/bgm"));
    audio->bgmSource->SetLoop(true);
    audio->bgmSource->Play();
    Frames(1);
    device->ClearRequests();
  }

  std::shared_ptr<eng::SilentAudioDevice> device = std::make_shared<eng::SilentAudioDevice>();
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EffectsFollowTheSoundSwitchAndMusicItsMute) {
  const eng::AudioClipPtr tap = eng::Resources::LoadAudio("Sound/tap");
  const eng::AudioClipPtr paint = eng::Resources::LoadAudio("Sound/brush_paint");
  ASSERT_TRUE(tap && paint);
  struct Case {
    const char* label;
    std::function<void(AudioManager&)> steps;
    std::vector<std::string> requests;
    bool effectPlaying;
    bool musicMuted;
  };
  const Case cases[] = {
      {"a new effect replaces the one playing",
       [&](AudioManager& a) {
         a.PlayAudioEffect(paint, true);
         a.PlayAudioEffect(tap);
       },
       {"effect loop Sound/brush_paint", "effect play Sound/tap"},
       true,
       false},
      {"with effects off nothing starts",
       [&](AudioManager& a) {
         a.SetSoundsOnOff(false, true);
         a.PlayAudioEffect(tap);
       },
       {"music unmute"},
       false,
       false},
      {"stopping works on a loop that began before effects went off",
       [&](AudioManager& a) {
         a.PlayAudioEffect(paint, true);
         a.SetSoundsOnOff(false, true);
         a.StopAudioEffect();
       },
       {"effect loop Sound/brush_paint", "music unmute", "effect stop"},
       false,
       false},
      {"switching effects off leaves a playing effect alone",
       [&](AudioManager& a) {
         a.PlayAudioEffect(paint, true);
         a.SetSoundsOnOff(false, true);
       },
       {"effect loop Sound/brush_paint", "music unmute"},
       true,
       false},
      {"effects play while the music is muted",
       [&](AudioManager& a) {
         a.SetSoundsOnOff(true, false);
         a.PlayAudioEffect(tap);
       },
       {"music mute", "effect play Sound/tap"},
       true,
       true},
      {"music comes back when switched on again",
       [&](AudioManager& a) {
         a.SetSoundsOnOff(true, false);
         a.SetSoundsOnOff(true, true);
       },
       {"music mute", "music unmute"},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    audio->StopAudioEffect();
    audio->SetSoundsOnOff(true, true);
    device->ClearRequests();
    c.steps(*audio);
    EXPECT_EQ(device->Requests(), c.requests);
    EXPECT_EQ(device->EffectPlaying(), c.effectPlaying);
    EXPECT_EQ(device->MusicMuted(), c.musicMuted);
    // The tune is muted, never stopped.
    EXPECT_TRUE(device->MusicPlaying());
  }
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedAndPlaysNothing) {
  LogCapture log;
  audio->PlayAudioEffect(eng::Resources::LoadAudio("Sound/no_such_clip"));
  EXPECT_TRUE(device->Requests().empty());
  bool named = false;
  for (const auto& [level, line] : log.lines) named = named || line.find("no_such_clip") != std::string::npos;
  EXPECT_TRUE(named) << "the failed load names the clip";
}

TEST(AudioManagerWithoutScene, WorksWithNoDeviceAndNoMusicPlayer) {
  eng::World world;
  world.MakeCurrent();
  AudioManager* audio = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  // Before the object's first frame, and with nothing set by the scene.
  audio->SetSoundsOnOff(true, false);
  audio->PlayAudioEffect(eng::Resources::LoadAudio("Sound/tap"));
  ASSERT_NE(audio->soundSource, nullptr);
  EXPECT_TRUE(audio->soundSource->IsPlaying());
  audio->StopAudioEffect();
  EXPECT_FALSE(audio->soundSource->IsPlaying());
}

}  // namespace
}  // namespace parlor
