/*
 * Answers questions about the device: memory, platform, language, network, and the quality, frame
 * rate and graphics name in use. Answers come from one static state, where a value that was set
 * wins over what the system reports. The system is asked anew on each call when nothing was set,
 * and Reset returns everything to the defaults at once.
 */
#include "platform/device_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace eng {
namespace {

// An empty optional or an empty language means "ask the system". The other fields have no system
// source and start at usable values, the quality at its highest level.
struct DeviceState {
  std::optional<int> memoryMB;
  std::optional<PlatformKind> platform;
  std::string languageOverride;
  int qualityLevel = DeviceInfo::kQualityLevels - 1;
  int targetFrameRate = 60;
  std::string graphics = "Software";
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// "zh_CN.UTF-8" -> "ChineseSimplified", "th_TH" -> "Thai", anything else English-like by its code.
std::string LanguageFromLocale(std::string locale) {
  // Takes unsigned char because tolower is undefined for negative values, which a plain char above
  // 127 may be.
  std::transform(locale.begin(), locale.end(), locale.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string code = locale.substr(0, locale.find_first_of("_.@"));
  if (code == "zh") {
    // Searches the whole lowercased locale, not just the code: "zh_TW.UTF-8" has the code "zh" but
    // holds "tw", so it is traditional.
    const bool traditional = locale.find("tw") != std::string::npos || locale.find("hk") != std::string::npos ||
                             locale.find("hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"th", "Thai"},     {"en", "English"},  {"ja", "Japanese"},   {"ko", "Korean"},    {"fr", "French"},
      {"de", "German"},   {"es", "Spanish"},  {"pt", "Portuguese"}, {"ru", "Russian"},   {"it", "Italian"},
      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ar", "Arabic"}, {"tr", "Turkish"}, {"nl", "Dutch"},
  };
  for (const auto& [c, name] : kNames)
    if (code == c) return name;
  // Languages outside the table fall back to English: "pl_PL.UTF-8" gives the code "pl", which
  // isn't listed.
  return "English";
}

}  // namespace

int DeviceInfo::SystemMemoryMB() {
  if (State().memoryMB) return *State().memoryMB;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for a figure it can't tell; 0 then stands for unknown memory.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 1048576 pages of
  // 4096 bytes are 4 GiB, giving 4096.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}
void DeviceInfo::SetSystemMemoryMB(int megabytes) { State().memoryMB = megabytes; }

PlatformKind DeviceInfo::Platform() {
  // Android must be tested before Linux, because its compilers define __linux__ too. IOS comes
  // only from SetPlatform; the Apple branch answers MacOS.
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
  // Has no default case, so compilers can warn when a new PlatformKind lacks a name.
  switch (Platform()) {
    case PlatformKind::Linux: return "Linux";
    case PlatformKind::Windows: return "Windows";
    case PlatformKind::MacOS: return "MacOS";
    case PlatformKind::Android: return "Android";
    case PlatformKind::IOS: return "IOS";
    case PlatformKind::Other: break;
  }
  return "Other";
}

std::string DeviceInfo::SystemLanguage() {
  if (!State().languageOverride.empty()) return State().languageOverride;
  // The usual locale precedence, strongest first. "C" and "POSIX" name no language and are passed
  // over: LC_ALL=C with LANG=th_TH.UTF-8 gives "Thai".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") return LanguageFromLocale(value);
  }
  return "English";
}
// Returned as given, without going through the locale table, so it must be a name such as "Thai",
// not "th". Empty text lifts the override.
void DeviceInfo::SetLanguageOverride(std::string language) { State().languageOverride = std::move(language); }

// True when some interface other than loopback is up and running. It contacts no server, so it
// doesn't prove that the internet answers.
bool DeviceInfo::NetworkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // Stops at the first match. Interfaces without an address are skipped, as ifa_addr may be null.
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

int DeviceInfo::QualityLevel() { return State().qualityLevel; }
// Out-of-range levels are pulled to the nearest valid one, and the second argument is ignored.
void DeviceInfo::SetQualityLevel(int level, bool) { State().qualityLevel = std::clamp(level, 0, kQualityLevels - 1); }
int DeviceInfo::TargetFrameRate() { return State().targetFrameRate; }
// Zero and negative rates become 1, so a frame time of 1 / rate stays finite.
void DeviceInfo::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = std::max(1, framesPerSecond); }

std::string DeviceInfo::GraphicsInterfaceName() { return State().graphics; }
void DeviceInfo::SetGraphicsInterfaceName(std::string name) { State().graphics = std::move(name); }

void DeviceInfo::Reset() { State() = DeviceState{}; }

}  // namespace eng
