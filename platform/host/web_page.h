#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/base/rect.h"

namespace eng {

// The page the game runs in, in a browser; everything here does nothing on the desktop.
class WebPage {
 public:
  static bool InBrowser();
  // The page's title (the tab's name).
  static void SetTitle(const std::string& title);
  // Tells the page that the game has ended (the player quit it); the page says so and how to play again.
  static void ShowEnded();
  // Offers `path` (a file of the game's) to the player as a download named `name`; false without a browser
  // or when the file cannot be read.
  static bool OfferDownload(const std::string& path, const std::string& name, const std::string& mimeType);
  // Lets the page ask where an object is on the canvas (canvas pixels, origin bottom left) and the text it
  // shows, if any: `Module.parlorProbe("Canvas/HomePageUI/BtnStart")` answers {x, y, w, h, text}, or null
  // when it is hidden or missing. The browser test aims its touches with it, as the input scripts aim theirs.
  struct Found {
    Rect rect;
    std::string text;
  };
  using Probe = std::function<std::optional<Found>(const std::string& path)>;
  static void SetProbe(Probe probe);
};

}  // namespace eng
