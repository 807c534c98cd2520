#pragma once
#include <optional>
#include <string>

#include "app/desktop/fake_ads.h"

namespace parlor {

struct GameSettings;

// Installs the desktop stand-ins of the phone's native components: analytics calls go to the events
// log (one JSON line each), device questions get the build's answers.
// The ad manager's requests go to the pretend ads of the game scene, loading as `adsMode` says
// ("fill", "fail", "slow", "late"); with "none" there is no ad manager. `consentNeeded` is its answer to
// whether the consent dialog must be shown.
void InstallDesktopNativeHost(const GameSettings& settings, const std::string& eventLogPath, const std::string& dataDir,
                              const std::string& adsMode = "fill", bool consentNeeded = false);

// How the pretend ads load; nothing when the desktop host has no ad manager.
std::optional<FakeAdsFill> DesktopAdsFill();

}  // namespace parlor
