#pragma once
#include <functional>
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

  static bool IsShowAntiAddiction();
  // Once, right after the stage is set up.
  void CheckCertification();
  // The notice; one at a time.
  void ShowWarning();
  // The game's prefab types of this subsystem.
  static void RegisterPrefabTypes();

  // The home page's age advice, which the app connects (the home page is a screen, above this service):
  // shown or hidden, and, when `openNotice` is set, its button opening the notice. False without a home page.
  using HomeAdviceLink = std::function<bool(bool shown, std::function<void()> openNotice)>;
  static void SetHomeAdviceLink(HomeAdviceLink link) { HomeAdviceLinkOf() = std::move(link); }

 private:
  // The home page's age-reminding button opens the notice, and shows only while verification is on.
  void ConnectHomePage();
  static HomeAdviceLink& HomeAdviceLinkOf();
  bool homeConnected_ = false;
};

}  // namespace parlor
