#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/native/desktop_component.h"

namespace parlor {

// Stand-in for an analytics manager: takes the calls it knows (the host writes them to the events log)
// and answers its queries: the distinct id from the settings, the empty text for device identifiers.
class DesktopAnalytics : public eng::DesktopComponent {
 public:
  using SecretArguments = std::map<std::string, std::size_t, std::less<>>;
  DesktopAnalytics(std::set<std::string, std::less<>> methods, SecretArguments secrets, std::string distinctId);

  // The analytics manager (Adjust, ThinkingData, ReYun, AppsFlyer) and the page-and-task manager.
  static std::unique_ptr<DesktopAnalytics> Analytics(std::string distinctId);
  static std::unique_ptr<DesktopAnalytics> ThinkingManager(std::string distinctId);
  // The Adjust starter: its start is recorded, the app secret hidden; no attribution package runs.
  static std::unique_ptr<DesktopAnalytics> AdjustStarter();

  bool HasInstance() const override { return true; }
  // The app keys handed to the services at start.
  bool IsSecret(std::string_view method, std::size_t argument) const override;
  std::optional<eng::JavaValue> Invoke(const eng::DesktopCall& call) override;

 private:
  std::set<std::string, std::less<>> methods_;
  SecretArguments secrets_;
  std::string distinctId_;
};

}  // namespace parlor
