#pragma once
#include <functional>

namespace eng {

// What a browser adds to the game's window (the canvas that SDL draws into): the page's visibility, which
// stands for the window's focus there and is told at once (a hidden page runs no frames to hear it later),
// and whether the page has a GPU to show frames through (WebGL). Nothing of it runs on the desktop.
class WebHost {
 public:
  // `visible` hears each change of the page's visibility, until Unwatch.
  static void WatchVisibility(std::function<void(bool visible)> visible);
  static void Unwatch();
  // True in a browser, whose canvas shows frames through WebGL.
  static bool ShowsThroughGpu();
};

}  // namespace eng
