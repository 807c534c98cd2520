#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/routine.h"

namespace eng {
class Component;
}

namespace parlor {

// Opens the privacy policy or the terms of use in the browser: the page at the settings' address, else
// the copy packed with the game (it opens offline); when neither opens, a message shows the address.
class LegalPageOpener {
 public:
  // The packed pages, by name.
  static constexpr const char* kPrivacyPolicy = "privacy-policy";
  static constexpr const char* kTermsOfUse = "terms-of-use";
  static constexpr float kPollSeconds = 0.1f;
  // An opener still running this long has started a browser in the foreground and waits for it: the page is open.
  static constexpr float kRunningCountsAsOpenSeconds = 5;

  using ShowMessage = std::function<void(const std::string& message)>;

  // `host` runs the wait for the opener's answer; `show` defaults to the screens' one-button message.
  static void Open(eng::Component* host, const std::string& settingsAddress, const std::string& page,
                   ShowMessage show = {});
  struct Address {
    std::string address;
    std::string file;  // the packed page's path; empty for a web address
  };
  // The addresses tried, in order: the settings' one when given, then the packed page's file:// one.
  static std::vector<Address> Addresses(const std::string& settingsAddress, const std::string& page);
  // The message naming the address that could not be opened, in the player's language.
  static std::string Message(const std::string& address);

 private:
  static eng::Routine TryInTurn(std::vector<Address> addresses, ShowMessage show);
};

}  // namespace parlor
