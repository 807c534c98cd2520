#include "app/samples/sdk_test_scenes.h"

#include "app/samples/sample_log.h"

namespace parlor {
namespace {

SdkTestScenes::Opener& TheOpener() {
  static SdkTestScenes::Opener opener;
  return opener;
}

SdkTestScenes::Capture& TheCapture() {
  static SdkTestScenes::Capture capture;
  return capture;
}

}  // namespace

void SdkTestScenes::SetOpener(Opener opener) { TheOpener() = std::move(opener); }

void SdkTestScenes::SetCapture(Capture capture) { TheCapture() = std::move(capture); }

bool SdkTestScenes::Open(const std::string& name) {
  std::string error = "the app opens no scenes";
  if (TheOpener() && TheOpener()(name, error)) return true;
  SampleLog::Error("cannot open the scene \"" + name + "\": " + error);
  return false;
}

bool SdkTestScenes::CaptureScreen(const std::string& path, int superSize) {
  std::string error = "the app captures no screens";
  if (TheCapture() && TheCapture()(path, superSize, error)) return true;
  SampleLog::Error("cannot capture the screen to \"" + path + "\": " + error);
  return false;
}

}  // namespace parlor
