#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Opens mail, web and store links with the desktop's opener ("xdg-open"), started without a shell.
class UrlOpener {
 public:
  using Handler = std::function<void(const std::string& url)>;

  // True when the link has an accepted scheme (mailto:, http:, https:, market:) and was handed on.
  static bool Open(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // Links go to this handler instead of the opener (tests and headless runs); an empty one restores it.
  static void SetHandler(Handler handler);
};

}  // namespace eng
