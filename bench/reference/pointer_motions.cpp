// Moves the pointer of the X display through XTest, the way a player's mouse would, and writes when each
// motion was sent (CLOCK_MONOTONIC, milliseconds, the clock the game's --frame-stats stamps its frames
// with). The latency figures pair each motion with the end of the first frame that read it.
//
//   pointer_motions DELAY_MS COUNT GAP_MS STAMPS_FILE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <time.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

double MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: pointer_motions DELAY_MS COUNT GAP_MS STAMPS_FILE\n");
    return 2;
  }
  const int delay = std::atoi(argv[1]), count = std::atoi(argv[2]), gap = std::atoi(argv[3]);
  if (delay < 0 || count <= 0 || gap <= 0) {
    std::fprintf(stderr, "pointer_motions: DELAY_MS, COUNT and GAP_MS must be positive numbers\n");
    return 2;
  }
  std::FILE* stamps = std::fopen(argv[4], "w");
  if (!stamps) {
    std::fprintf(stderr, "pointer_motions: cannot write %s\n", argv[4]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "pointer_motions: no X display with XTest\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int cx = DisplayWidth(display, screen) / 2, cy = DisplayHeight(display, screen) / 2;
  std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  for (int i = 0; i < count; ++i) {
    // Small steps about the middle of the screen, where both the game's window and the bare one are.
    const int dx = (i % 16) * 8 - 64, dy = (i / 16 % 8) * 8 - 32;
    const double sent = MonotonicMs();
    XTestFakeMotionEvent(display, screen, cx + dx, cy + dy, CurrentTime);
    XSync(display, False);
    std::fprintf(stamps, "%.3f\n", sent);
    std::this_thread::sleep_for(std::chrono::milliseconds(gap));
  }
  std::fclose(stamps);
  XCloseDisplay(display);
  return 0;
}
