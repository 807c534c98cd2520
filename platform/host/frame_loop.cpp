#include "platform/host/frame_loop.h"

#include <memory>
#include <utility>

#include "platform/base/guard.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

bool onTimers = false;

#ifdef __EMSCRIPTEN__
struct Running {
  std::function<bool()> frame;
  std::function<void()> finish;
};

void RunOne(void* arg) {
  auto* running = static_cast<Running*>(arg);
  bool more = false;
  Guarded("The browser's frame", [&] { more = running->frame(); });
  if (more) return;
  emscripten_cancel_main_loop();
  Guarded("The end of the run", [&] { running->finish(); });
  delete running;
}
#endif

}  // namespace

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish) {
#ifdef __EMSCRIPTEN__
  auto* running = new Running{std::move(frame), std::move(finish)};
  // 0 frames a second: on the animation frame; the timing set below replaces it with timers.
  emscripten_set_main_loop_arg(RunOne, running, 0, false);
  if (onTimers) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
#else
  while (frame()) {}
  finish();
#endif
}

void FrameLoop::UseTimers(bool on) { onTimers = on; }

bool FrameLoop::OnTimers() {
#ifdef __EMSCRIPTEN__
  return onTimers;
#else
  return false;
#endif
}

bool FrameLoop::ReturnsAtOnce() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

}  // namespace eng
