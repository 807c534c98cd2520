#pragma once
#include <optional>

#include "platform/native/desktop_component.h"

namespace parlor {

// Stand-in for the native ad manager on the desktop: its one instance hands the requests to the
// pretend ads (FakeAds) of the running scene, which answer with the phone's lifecycle messages. Without
// a pretend-ads object in the scene the requests are recorded and the queries answer false.
class DesktopAdsManager : public eng::DesktopComponent {
 public:
  bool HasInstance() const override { return true; }
  std::optional<eng::JavaValue> Invoke(const eng::DesktopCall& call) override;
  // Whether the player must answer the consent dialog before ads (the desktop's default: no).
  static void SetConsentNeeded(bool needed) { consentNeeded_ = needed; }
  static bool ConsentNeeded() { return consentNeeded_; }

 private:
  static inline bool consentNeeded_ = false;
};

}  // namespace parlor
