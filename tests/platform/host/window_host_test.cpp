#include <gtest/gtest.h>

#include <thread>

#include "platform/host/frame_clock.h"
#include "platform/host/window_input.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"

using namespace eng;

namespace {

// A window twice as wide as the canvas's shape (bars of 360 units on either side), on a screen of
// two pixels per unit.
struct WideWindow : testing::Test {
  WideWindow() {
    input.SetWindowSize(1440, 1280, 2880, 2560);
    Input::Reset();
  }
  WindowInput input{1440, 2560};
};

}  // namespace

TEST_F(WideWindow, MouseAndTouchDriveThePointerThroughTheLetterbox) {
  input.MouseButton(720, 640, true);  // the middle of the window
  input.MouseMotion(360, 1280);       // the canvas's bottom-left corner
  input.MouseButton(360, 1280, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{720, 1280}));
  Input::BeginFrame();
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{0, 0}));
  // A touch at the top-right corner of the canvas; a second finger meanwhile is ignored, and so is the mouse.
  input.Finger(7, 0.75f, 0, true, false);
  input.Finger(8, 0.5f, 0.5f, true, false);
  input.MouseMotion(720, 640);
  input.Finger(7, 0.75f, 0, false, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{1440, 2560}));
  Input::BeginFrame();
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{1440, 2560}));
}

// Notches rolled between two frames count together on the next one, where the mouse is; a finger on
// the screen meanwhile keeps the wheel out.
TEST_F(WideWindow, WheelNotchesCountOnTheNextFrameWhereTheMouseIs) {
  input.MouseWheel(720, 640, 1);
  input.MouseWheel(720, 640, 0.5f);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::Wheel(), 1.5f);
  EXPECT_EQ(Input::PointerPosition(), (Vec2{720, 1280}));
  EXPECT_FALSE(Input::PointerHeld());
  Input::BeginFrame();
  EXPECT_EQ(Input::Wheel(), 0);
  // Rolled while pressed down, over the same frame as the press: both count.
  input.MouseButton(360, 1280, true);
  input.MouseWheel(360, 1280, -2);
  Input::BeginFrame();
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_FLOAT_EQ(Input::Wheel(), -2);
  input.MouseButton(360, 1280, false);
  input.Finger(3, 0.5f, 0.5f, true, false);
  input.MouseWheel(720, 640, 3);
  Input::BeginFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::Wheel(), 0);
}

TEST_F(WideWindow, FocusChangesAndClosingReachTheHandlersOnce) {
  std::vector<bool> focus;
  int quits = 0;
  input.SetHandlers({[&] { ++quits; }, [&](bool f) { focus.push_back(f); }, {}});
  input.Focus(false);
  input.Focus(false);
  input.Focus(true);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  input.Close();
  input.Close();
  EXPECT_TRUE(input.Closed());
  EXPECT_EQ(quits, 1);
}

TEST(FrameClockTest, FramesAreMeasuredWithAFloorAndACap) {
  FrameClock clock(0.01f);
  EXPECT_FLOAT_EQ(clock.Tick(), 0.01f);
  float t = clock.Tick();
  EXPECT_GE(t, 0.01f);
  EXPECT_LE(t, Time::kMaxDeltaTime);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FLOAT_EQ(clock.Tick(), Time::kMaxDeltaTime);
}

TEST_F(WideWindow, ATextFieldsPlaceOnTheCanvasMapsBackToTheWindow) {
  // The input method's candidates open beside the field: canvas rectangles in window units.
  EXPECT_EQ(input.ToWindow({0, 0, 1440, 2560}), (IntRect{360, 0, 720, 1280}));
  EXPECT_EQ(input.ToWindow({220, 1416, 1000, 168}), (IntRect{470, 488, 500, 84}));
  const Vec2 corner = input.ToCanvas(470, 488 + 84);
  EXPECT_NEAR(corner.x, 220, 1);
  EXPECT_NEAR(corner.y, 1416, 1);
}
