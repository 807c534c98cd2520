#include "app/app_audio.h"

#include "platform/audio/background_audio_device.h"
#include "platform/audio/mixer_audio_device.h"
#include "platform/base/log.h"

namespace parlor {
namespace {
std::shared_ptr<eng::AudioDevice>& Current() {
  static std::shared_ptr<eng::AudioDevice> device;
  return device;
}
std::shared_ptr<eng::BackgroundAudioDevice>& Opening() {
  static std::shared_ptr<eng::BackgroundAudioDevice> device;
  return device;
}
}  // namespace

void AppAudio::Open(bool wantSound) {
  if (!wantSound) {
    Current() = eng::AudioDevice::Open(false);
    return;
  }
  Opening() = std::make_shared<eng::BackgroundAudioDevice>([]() -> std::shared_ptr<eng::AudioDevice> {
    std::shared_ptr<eng::AudioDevice> mixer = eng::MixerAudioDevice::TryOpen();
    if (!mixer) eng::Log::Info("no audio device: sound is silent");
    return mixer;
  });
  Current() = Opening();
}

void AppAudio::StartOpening() {
  if (Opening()) Opening()->Start();
}

const std::shared_ptr<eng::AudioDevice>& AppAudio::Device() {
  // Also applies after Close: the next call installs a silent device.
  if (!Current()) Current() = eng::AudioDevice::Open(false);
  return Current();
}

void AppAudio::Wrap(const std::function<std::shared_ptr<eng::AudioDevice>(std::shared_ptr<eng::AudioDevice>)>& wrap) {
  Current() = wrap(Device());
}

void AppAudio::Close() {
  Current().reset();
  Opening().reset();
}

}  // namespace parlor
