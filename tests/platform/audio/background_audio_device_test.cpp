#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/background_audio_device.h"
#include "platform/audio/silent_audio_device.h"

using namespace eng;

namespace {

const AudioClip kTheme{"Sound/bgm", "bgm.ogg"};
const AudioClip kClick{"Sound/click", "click.wav"};
const AudioClip kBrush{"Sound/brush", "brush.wav"};

// A device whose opening waits until the test lets it finish; the opened device writes down what it is asked.
struct SlowOpening {
  std::promise<void> release;
  std::shared_ptr<SilentAudioDevice> opened = std::make_shared<SilentAudioDevice>();
  // The device comes last because its opener uses the two members above, which must be initialised
  // first. share() turns the future into a copyable one, so the lambda can be copied as well.
  BackgroundAudioDevice device{[this, wait = release.get_future().share()]() -> std::shared_ptr<AudioDevice> {
    wait.wait();
    return opened;
  }};
};

}  // namespace

TEST(BackgroundAudioDevice, HandsOverWhatWasAskedWhileItOpened) {
  struct Case {
    const char* name;
    std::function<void(AudioDevice&)> asked;
    std::vector<std::string> handedOver;
    bool musicPlaying, effectPlaying;
  };
  const std::vector<Case> cases = {
      {"music with the window out of focus, muted",
       [](AudioDevice& d) {
         d.SetMusicMuted(true);
         d.PlayMusic(kTheme, true);
         d.SetMusicPaused(true);
       },
       {"music mute", "music loop Sound/bgm", "music pause"},
       true,
       false},
      {"music stopped again, and a one-shot effect that would come late",
       [](AudioDevice& d) {
         d.PlayMusic(kTheme, false);
         d.StopMusic();
         d.PlayEffect(kClick, false);
       },
       {},
       false,
       false},
      {"the last of two looping effects",
       [](AudioDevice& d) {
         d.PlayEffect(kBrush, true);
         d.PlayEffect(kClick, true);
       },
       {"effect loop Sound/click"},
       false,
       true},
      {"a looping effect replaced by a one-shot one",
       [](AudioDevice& d) {
         d.PlayEffect(kBrush, true);
         d.PlayEffect(kClick, false);
       },
       {},
       false,
       false},
      {"a looping effect stopped",
       [](AudioDevice& d) {
         d.PlayEffect(kBrush, true);
         d.StopEffect();
       },
       {},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlowOpening slow;
    slow.device.Start();
    c.asked(slow.device);
    EXPECT_TRUE(slow.device.Silent());
    EXPECT_EQ(slow.device.MusicPlaying(), c.musicPlaying);
    EXPECT_EQ(slow.device.EffectPlaying(), c.effectPlaying);
    EXPECT_TRUE(slow.opened->Requests().empty());
    slow.release.set_value();
    ASSERT_TRUE(slow.device.WaitUntilOpen());
    EXPECT_EQ(slow.opened->Requests(), c.handedOver);
  }
}

TEST(BackgroundAudioDevice, OnceOpenEveryRequestGoesStraightToTheDevice) {
  SlowOpening slow;
  // Released before the start, so the opening has nothing to wait for.
  slow.release.set_value();
  slow.device.Start();
  ASSERT_TRUE(slow.device.WaitUntilOpen());
  // A one-shot is passed on now, whereas one asked for during the opening is dropped.
  slow.device.PlayEffect(kClick, false);
  slow.device.PlayMusic(kTheme, true);
  slow.device.SetMusicPaused(true);
  EXPECT_TRUE(slow.device.EffectPlaying());
  EXPECT_EQ(slow.opened->Requests(),
            (std::vector<std::string>{"effect play Sound/click", "music loop Sound/bgm", "music pause"}));
}

TEST(BackgroundAudioDevice, StaysSilentWithoutADevice) {
  struct Case {
    const char* name;
    BackgroundAudioDevice::Opener open;
  };
  // An opener may return null or throw; both must end as a failed opening, and the exception must
  // not escape to the caller.
  const std::vector<Case> cases = {
      {"no sound card", []() -> std::shared_ptr<AudioDevice> { return nullptr; }},
      {"the sound system fails", []() -> std::shared_ptr<AudioDevice> { throw std::runtime_error("no mixer"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackgroundAudioDevice device(c.open);
    device.PlayMusic(kTheme, true);
    device.Start();
    EXPECT_FALSE(device.WaitUntilOpen());
    // Requests after the failure must be accepted just like the one made before the start.
    device.PlayEffect(kClick, true);
    device.SetMusicMuted(true);
    EXPECT_TRUE(device.Silent());
  }
}

TEST(BackgroundAudioDevice, NeverStartedItTouchesNoSoundSystem) {
  bool opened = false;
  {
    // The inner block destroys the device before the flag is read, so an opening during
    // destruction would be noticed too.
    BackgroundAudioDevice device([&]() -> std::shared_ptr<AudioDevice> {
      opened = true;
      return nullptr;
    });
    device.PlayMusic(kTheme, true);
    // Without a start there is nothing to wait for, so this returns false instead of blocking.
    EXPECT_FALSE(device.WaitUntilOpen());
  }
  EXPECT_FALSE(opened);
}
