#pragma once
#include <functional>
#include <string>

namespace parlor {

// How the SDK test scenes reach the app: opening a scene by name and capturing the screen to a file.
// The app fills both in; until then opening and capturing fail with a logged error.
class SdkTestScenes {
 public:
  // The scene names the test menu opens.
  static constexpr const char* kMenu = "SdkTestMenu";
  static constexpr const char* kSplash = "SplashAdSample";
  static constexpr const char* kAds = "AdsSample";
  static constexpr const char* kPelora = "OrvoAnalyticsSample";
  static constexpr const char* kUtils = "CommonUtilsSample";
  static constexpr const char* kAnalytics = "AnalyticsSample";

  // Replaces the running scene with the one named; false with `error` when there is none.
  using Opener = std::function<bool(const std::string& name, std::string& error)>;
  // Writes what the screen shows to `path`, `superSize` times the screen's size in each direction.
  using Capture = std::function<bool(const std::string& path, int superSize, std::string& error)>;
  static void SetOpener(Opener opener);
  static void SetCapture(Capture capture);

  static bool Open(const std::string& name);
  static bool CaptureScreen(const std::string& path, int superSize);
};

}  // namespace parlor
