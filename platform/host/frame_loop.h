#pragma once
#include <functional>

namespace eng {

// Runs the frames of a run. On the desktop the frames follow one another and Run returns after `finish`;
// in a browser, which must get its thread back between frames, each frame runs on the page's animation
// frame (or on timers, see UseTimers), Run returns before the first, and `finish` runs after the last.
class FrameLoop {
 public:
  // `frame` runs one frame and says whether another follows.
  static void Run(std::function<bool()> frame, std::function<void()> finish);
  // In a browser: frames on timers, one as soon as the last has ended, rather than on the animation frame,
  // which a hidden or headless page fires rarely. No effect on the desktop.
  static void UseTimers(bool on);
  static bool OnTimers();
  // Whether Run returns before the frames run (a browser).
  static bool ReturnsAtOnce();
};

}  // namespace eng
