#pragma once
#include <string>

namespace eng {

enum class PlatformKind { Linux, Windows, MacOS, Android, IOS, Other };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the device the game runs on. Setters let the host (and tests) state what it knows:
// the renderer names the graphics interface when it is made, --lang overrides the language, a test fakes a phone.
class DeviceInfo {
 public:
  static int SystemMemoryMB();
  static void SetSystemMemoryMB(int megabytes);

  static PlatformKind Platform();
  static void SetPlatform(PlatformKind platform);
  static std::string PlatformName();

  // The system language as the game names languages: "ChineseSimplified", "English", "Thai", ...,
  // "Unknown" for a language without a name; read from LC_ALL, LC_MESSAGES or LANG.
  static std::string SystemLanguage();
  static void SetLanguageOverride(std::string language);
  // True for a name SystemLanguage can give (other than "Unknown").
  static bool IsLanguageName(const std::string& name);

  // Judged from the routing table and the interfaces that are up, other than loopback (no network
  // call is made): no route to a public address is no network; mobile data links (wwan, rmnet, ppp)
  // count as carrier data, any other as local-area network.
  static NetworkReachability Reachability();
  // Whether the routing table reaches a public address (IPv4 or IPv6).
  static bool HasRouteOut();
  static void SetReachability(NetworkReachability reachability);
  static bool NetworkReachable() { return Reachability() != NetworkReachability::NotReachable; }

  // Quality levels 0 (lowest) .. kQualityLevels - 1.
  static constexpr int kQualityLevels = 3;
  static int QualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // The screen's drawn size in pixels: the window's, once the host has one; the reference canvas before.
  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  static std::string GraphicsInterfaceName();
  static void SetGraphicsInterfaceName(std::string name);

  // Back to what the machine reports (tests).
  static void Reset();
};

}  // namespace eng
