/*
 * Answers questions about the device from what the host has stated or, failing that, from the
 * machine itself. One process-wide state holds optional overrides next to plain settings. Memory,
 * platform, language and reachability look at their override first, then ask sysconf, the build
 * target, the locale variables, or the routing table and interfaces. Detected values are not
 * stored, so a later call asks again and can give a new answer.
 */
#include "platform/services/device_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace eng {
namespace {

// An unset optional or an empty languageOverride means "ask the machine". The other fields are
// settings, and their initial values are the defaults.
struct DeviceState {
  std::optional<int> memoryMB;
  std::optional<PlatformKind> platform;
  std::optional<NetworkReachability> reachability;
  std::string languageOverride;
  int qualityLevel = DeviceInfo::kQualityLevels - 1;
  int targetFrameRate = 60;
  std::string graphics = "CPU";
  int screenWidth = 1440, screenHeight = 2560;
};

// Built on first use, so it is ready even for calls made while other globals are still being
// initialised.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// Language codes and the names the game gives them.
const std::pair<const char*, const char*> kLanguageNames[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// "zh_CN.UTF-8" -> "ChineseSimplified", "th_TH" -> "Thai"; a language the game has no name for -> "Unknown".
std::string LanguageFromLocale(std::string locale) {
  std::transform(locale.begin(), locale.end(), locale.begin(), [](unsigned char c) { return std::tolower(c); });
  // "zh_TW.UTF-8", already in lower case, becomes "zh_tw", then code "zh" and rest "tw". Were the
  // encoding not cut first, rest would be "tw.utf-8" and match no region below.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::string code = locale.substr(0, locale.find_first_of("_-"));
  const std::string rest = code.size() < locale.size() ? locale.substr(code.size() + 1) : "";
  if (code == "c" || code == "posix") return "English";
  if (code == "zh") {
    if (rest.empty()) return "Chinese";
    // The script is matched as a prefix, so "zh-Hant-HK" with rest "hant-hk" is traditional, while
    // regions must match whole. Any other rest, such as "sg", means simplified.
    const bool traditional = rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo";
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const auto& [c, name] : kLanguageNames)
    if (code == c) return name;
  return "Unknown";
}

bool IsMobileDataLink(const char* name) {
  // A null name becomes an empty view, which matches no prefix, so that link counts as not mobile.
  const std::string_view n(name ? name : "");
  return n.starts_with("wwan") || n.starts_with("rmnet") || n.starts_with("ppp");
}

}  // namespace

int DeviceInfo::SystemMemoryMB() {
  if (State().memoryMB) return *State().memoryMB;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot tell; callers then get 0 for an unknown size.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, because the byte count can overflow a 32-bit long. 2097152 pages
  // of 4096 bytes give 8192 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}
void DeviceInfo::SetSystemMemoryMB(int megabytes) { State().memoryMB = megabytes; }

PlatformKind DeviceInfo::Platform() {
  // After the override, __ANDROID__ has to be tested before __linux__, since Android toolchains
  // define both.
  if (State().platform) return *State().platform;
#if defined(__ANDROID__)
  return PlatformKind::Android;
#elif defined(__linux__)
  return PlatformKind::Linux;
#elif defined(_WIN32)
  return PlatformKind::Windows;
#elif defined(__APPLE__)
  return PlatformKind::MacOS;
#else
  return PlatformKind::Other;
#endif
}
void DeviceInfo::SetPlatform(PlatformKind platform) { State().platform = platform; }

std::string DeviceInfo::PlatformName() {
  switch (Platform()) {
    case PlatformKind::Linux:
      return "Linux";
    case PlatformKind::Windows:
      return "Windows";
    case PlatformKind::MacOS:
      return "MacOS";
    case PlatformKind::Android:
      return "Android";
    // Comes only from SetPlatform, as the detection above reports MacOS for Apple targets.
    case PlatformKind::IOS:
      return "IOS";
    case PlatformKind::Other:
      break;
  }
  return "Other";
}

std::string DeviceInfo::SystemLanguage() {
  if (!State().languageOverride.empty()) return State().languageOverride;
  // The first variable that is set and not empty decides, even if its language turns out to be
  // "Unknown"; later ones are not consulted.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return LanguageFromLocale(value);
  }
  return "English";
}
bool DeviceInfo::IsLanguageName(const std::string& name) {
  // LanguageFromLocale makes the Chinese names itself and they are not in the table, so they are
  // checked apart.
  for (const char* chinese : {"ChineseSimplified", "ChineseTraditional", "Chinese"})
    if (name == chinese) return true;
  for (const auto& [code, known] : kLanguageNames)
    if (name == known) return true;
  return false;
}
void DeviceInfo::SetLanguageOverride(std::string language) { State().languageOverride = std::move(language); }

namespace {

// Whether the routing table has a way to a public address of that family: connecting a datagram
// socket only looks the route up, nothing is sent. The addresses are documentation ones, never a host.
bool RouteOut(int family) {
  const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // A machine without support for this address family ends here and counts as having no route for
  // it.
  if (fd < 0) return false;
  int result = -1;
  if (family == AF_INET) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(53);
    inet_pton(AF_INET, "198.51.100.1", &to.sin_addr);
    result = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } else {
    sockaddr_in6 to{};
    to.sin6_family = AF_INET6;
    to.sin6_port = htons(53);
    inet_pton(AF_INET6, "2001:db8::1", &to.sin6_addr);
    result = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  close(fd);
  return result == 0;
}

}  // namespace

// One family is enough; IPv6 is tried only when IPv4 has no route.
bool DeviceInfo::HasRouteOut() { return RouteOut(AF_INET) || RouteOut(AF_INET6); }

NetworkReachability DeviceInfo::Reachability() {
  if (State().reachability) return *State().reachability;
  // Interfaces up but no route beyond them (a cable to nowhere, a lone private net) is no network.
  if (!HasRouteOut()) return NetworkReachability::NotReachable;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability best = NetworkReachability::NotReachable;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs may list an interface with no address, hence the null test before it counts as
    // usable.
    const bool up =
        a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
    if (!up) continue;
    // A link that is not mobile settles the answer, wherever it stands in the list. With "rmnet0"
    // then "wlan0" up, the first gives carrier data and the second replaces it.
    if (!IsMobileDataLink(a->ifa_name)) {
      best = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  // The loop leaves by break rather than return, so the list is freed on every path after
  // getifaddrs succeeds.
  freeifaddrs(list);
  return best;
}
void DeviceInfo::SetReachability(NetworkReachability reachability) { State().reachability = reachability; }

int DeviceInfo::QualityLevel() { return State().qualityLevel; }
// The second argument has no effect here. With three levels, 7 is stored as 2 and -1 as 0.
void DeviceInfo::SetQualityLevel(int level, bool) { State().qualityLevel = std::clamp(level, 0, kQualityLevels - 1); }
int DeviceInfo::TargetFrameRate() { return State().targetFrameRate; }
// Kept at 1 or more, so a frame time worked out as 1 / rate never divides by zero.
void DeviceInfo::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = std::max(1, framesPerSecond); }

std::string DeviceInfo::GraphicsInterfaceName() { return State().graphics; }
void DeviceInfo::SetGraphicsInterfaceName(std::string name) { State().graphics = std::move(name); }

int DeviceInfo::ScreenWidth() { return State().screenWidth; }
int DeviceInfo::ScreenHeight() { return State().screenHeight; }
void DeviceInfo::SetScreenSize(int width, int height) {
  // If either side is not positive, both old values stay, so the stored pair always belongs
  // together.
  if (width <= 0 || height <= 0) return;
  State().screenWidth = width;
  State().screenHeight = height;
}

// Drops the settings along with the overrides: the quality level is 2 again, the frame rate 60 and
// the screen 1440 x 2560.
void DeviceInfo::Reset() { State() = DeviceState{}; }

}  // namespace eng
