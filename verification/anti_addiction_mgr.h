#pragma once
#include <string>

#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"

namespace eng {
class GameObject;
}

namespace parlor {

class CertifictionPanel;
class WarningPanel;

// Real-name verification and the minors' stop, for the Chinese release: active on the channels
// "AndroidYingYong" and "Android" when the main configuration's showAntiAddiction is 1. Opens the
// verification form at start and the age-appropriateness notice on request, each on its own canvas
// above every screen.
class AntiAddictionMgr : public YaSingleMono<AntiAddictionMgr> {
 public:
  std::string cetifictionPrefeb = "Verification/CertifictionPanel";
  std::string warningPrefeb = "Verification/WarningPanel";
  eng::Handle<CertifictionPanel> certifiction;
  eng::Handle<WarningPanel> warning;

  // The one rule of the whole compliance part: the form, the notice and the home page's age advice.
  static bool IsShowAntiAddiction();
  // Once, right after the stage is set up.
  void CheckCertification();
  // The notice; one at a time.
  void ShowWarning();
  // The game's prefab types of this subsystem.
  static void RegisterPrefabTypes();
};

}  // namespace parlor
