#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/virtual_display.h"
#include "platform/host/window_host.h"
#include "platform/input/input.h"

using namespace eng;

namespace {

constexpr int kCanvasW = 360, kCanvasH = 640;

// A real window on a display of the suite's own, its canvas shown one to one.
class WindowHostFrame : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new VirtualDisplay(800, 1000);
    if (!display_->Name().empty()) setenv("DISPLAY", display_->Name().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (display_->Name().empty()) GTEST_SKIP() << "no virtual display (is Xvfb installed?)";
    std::string error;
    host_ =
        WindowHost::Open("frame test", kCanvasW, kCanvasH, PresentChoice::Mode::Surface, {kCanvasW, kCanvasH}, error);
    ASSERT_NE(host_, nullptr) << error;
    Input::Reset();
    // Whatever opening the window queued is handled now.
    host_->PollEvents();
  }

  static VirtualDisplay* display_;
  std::unique_ptr<WindowHost> host_;
};

VirtualDisplay* WindowHostFrame::display_ = nullptr;

}  // namespace

// A frame sleeps first and reads the window's events after: a mouse motion that arrives while the frame
// waits for its time moves the pointer in that same frame, not one frame later.
TEST_F(WindowHostFrame, AnEventDuringTheFramesWaitReachesThatFrame) {
  int sleeps = 0;
  host_->UseClock(FrameClock(0.01f, [&](FrameClock::Clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
    ++sleeps;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 0;
    motion.motion.which = 0;
    motion.motion.x = 100 + sleeps;
    motion.motion.y = 200;
    SDL_PushEvent(&motion);
  }));
  ASSERT_TRUE(host_->BeginFrame().open);  // the first frame waits for nothing
  Input::BeginFrame();
  for (int frame = 1; frame <= 3; ++frame) {
    const WindowHost::FrameStart begun = host_->BeginFrame();
    ASSERT_TRUE(begun.open);
    EXPECT_GT(begun.seconds, 0.f);
    Input::BeginFrame();
    ASSERT_EQ(sleeps, frame);
    // The canvas counts up from its bottom edge.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100.f + frame, kCanvasH - 200.f})) << "frame " << frame;
  }
}
