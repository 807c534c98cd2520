#pragma once
#include <string>

namespace parlor {

struct GameSettings;

// Installs the desktop stand-ins of the phone's native components: analytics calls go to the events
// log (one JSON line each), device questions get the build's answers.
void InstallDesktopNativeHost(const GameSettings& settings, const std::string& eventLogPath,
                              const std::string& dataDir);

}  // namespace parlor
