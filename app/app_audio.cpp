#include "app/app_audio.h"

namespace parlor {
namespace {
std::shared_ptr<eng::AudioDevice>& Current() {
  static std::shared_ptr<eng::AudioDevice> device;
  return device;
}
}  // namespace

void AppAudio::Open(bool wantSound) { Current() = eng::AudioDevice::Open(wantSound); }

const std::shared_ptr<eng::AudioDevice>& AppAudio::Device() {
  if (!Current()) Current() = eng::AudioDevice::Open(false);
  return Current();
}

void AppAudio::Close() { Current().reset(); }

}  // namespace parlor
