#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace parlor {

// What the desktop stand-ins of the publisher's components answer with; the app fills it from the
// settings file and the command line.
struct DesktopDeviceSettings {
  std::string versionName = "1.0.0";
  std::int32_t versionCode = 1;
  // Channel names by manifest key, as the Android manifest would hold them.
  std::map<std::string, std::string> channelNames;
  // The analytics distinct id the stand-ins report.
  std::string distinctId = "desktop-player";
  // Where "save to album" copies pictures and videos; empty answers every save with the path error.
  std::string albumFolder;
};

}  // namespace parlor
