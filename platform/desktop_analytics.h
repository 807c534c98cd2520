#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/desktop_component.h"

namespace eng {

// Stand-in for an analytics manager: takes the calls it knows (the host writes them to the events log)
// and answers its queries: the distinct id from the settings, the empty text for device identifiers.
class DesktopAnalytics : public DesktopComponent {
 public:
  DesktopAnalytics(std::set<std::string, std::less<>> methods, std::string distinctId);

  // The analytics manager (Adjust, ThinkingData, ReYun, AppsFlyer) and the page-and-task manager.
  static std::unique_ptr<DesktopAnalytics> Analytics(std::string distinctId);
  static std::unique_ptr<DesktopAnalytics> ThinkingManager(std::string distinctId);

  bool HasInstance() const override { return true; }
  std::optional<JavaValue> Invoke(const DesktopCall& call) override;

 private:
  std::set<std::string, std::less<>> methods_;
  std::string distinctId_;
};

}  // namespace eng
