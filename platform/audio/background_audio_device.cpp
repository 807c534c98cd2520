#include "platform/audio/background_audio_device.h"

#include <SDL.h>

#include <system_error>
#include <utility>

#include "platform/base/guard.h"
#include "platform/base/log.h"

namespace eng {

BackgroundAudioDevice::BackgroundAudioDevice(Opener open) : open_(std::move(open)) {}

BackgroundAudioDevice::~BackgroundAudioDevice() {
  // The thread uses this object's members, so it must have ended before they are destroyed.
  WaitUntilOpen();
  std::lock_guard lock(mutex_);
  device_.reset();
}

void BackgroundAudioDevice::Start() {
  {
    std::lock_guard lock(mutex_);
    if (opening_ || thread_.joinable() || device_) return;
    opening_ = true;
    try {
      thread_ = std::thread([this] {
        Open();
        // SDL keeps a thread's error text until the thread says it is done; a thread SDL did not start must say so.
        SDL_TLSCleanup();
      });
      return;
    } catch (const std::system_error& e) {
      Log::Info(std::string("sound opens on the main thread: no thread for it (") + e.what() + ")");
    }
  }
  // No thread to be had (a browser without threads): the device opens here and now.
  Open();
}

bool BackgroundAudioDevice::WaitUntilOpen() {
  // Joined before taking the lock, because Open needs the same mutex to finish; the other order
  // would deadlock.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

void BackgroundAudioDevice::Open() {
  std::shared_ptr<AudioDevice> device;
  // Runs without the lock, so game calls can still be noted during a slow opening.
  Guarded("Opening the sound device", [&] { device = open_(); });
  std::lock_guard lock(mutex_);
  opening_ = false;
  if (!device) return;
  // What the game asked while the device opened, in the order it would have been done.
  Guarded("Starting the sound asked for while the device opened", [&] {
    // Mute goes first so the music starts at the right volume; pause follows PlayMusic because it
    // acts on a stream already started.
    if (asked_.muted) device->SetMusicMuted(true);
    if (asked_.music) device->PlayMusic(*asked_.music, asked_.musicLoop);
    if (asked_.music && asked_.paused) device->SetMusicPaused(true);
    if (asked_.loopingEffect) device->PlayEffect(*asked_.loopingEffect, true);
  });
  // Published under the same lock as the replay, so no call can slip in between and be lost or
  // reordered.
  device_ = std::move(device);
}

void BackgroundAudioDevice::PlayEffect(const AudioClip& clip, bool loop) {
  std::lock_guard lock(mutex_);
  if (device_) return device_->PlayEffect(clip, loop);
  // A one-shot also clears an earlier loop, since a new effect replaces the one playing.
  if (loop) asked_.loopingEffect = clip;
  else asked_.loopingEffect.reset();
}

void BackgroundAudioDevice::StopEffect() {
  std::lock_guard lock(mutex_);
  if (device_) return device_->StopEffect();
  asked_.loopingEffect.reset();
}

bool BackgroundAudioDevice::EffectPlaying() const {
  std::lock_guard lock(mutex_);
  return device_ ? device_->EffectPlaying() : asked_.loopingEffect.has_value();
}

// A chime asked while the device opens is a moment gone by when it has opened: it is not kept.
void BackgroundAudioDevice::PlayChime(const AudioClip& clip) {
  std::lock_guard lock(mutex_);
  if (device_) device_->PlayChime(clip);
}

void BackgroundAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  std::lock_guard lock(mutex_);
  if (device_) return device_->PlayMusic(clip, loop);
  asked_.music = clip;
  asked_.musicLoop = loop;
}

void BackgroundAudioDevice::StopMusic() {
  std::lock_guard lock(mutex_);
  if (device_) return device_->StopMusic();
  asked_.music.reset();
}

bool BackgroundAudioDevice::MusicPlaying() const {
  std::lock_guard lock(mutex_);
  return device_ ? device_->MusicPlaying() : asked_.music.has_value();
}

void BackgroundAudioDevice::SetMusicMuted(bool muted) {
  std::lock_guard lock(mutex_);
  if (device_) return device_->SetMusicMuted(muted);
  asked_.muted = muted;
}

void BackgroundAudioDevice::SetMusicPaused(bool paused) {
  std::lock_guard lock(mutex_);
  if (device_) return device_->SetMusicPaused(paused);
  asked_.paused = paused;
}

bool BackgroundAudioDevice::Silent() const {
  std::lock_guard lock(mutex_);
  return !device_ || device_->Silent();
}

}  // namespace eng
