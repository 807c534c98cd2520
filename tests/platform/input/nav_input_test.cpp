#include "platform/input/nav_input.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(NavInput, AQuickTapIsSeenDownThenUpAndARepeatPressesAgain) {
  NavInput::Reset();
  // Down and up between two frames, with another key's tap among them.
  NavInput::QueueKey(NavKey::Tab, true);
  NavInput::QueueKey(NavKey::Tab, false);
  NavInput::QueueKey(NavKey::Enter, true);
  NavInput::BeginFrame();
  EXPECT_TRUE(NavInput::Pressed(NavKey::Tab));
  EXPECT_TRUE(NavInput::Held(NavKey::Tab));
  EXPECT_FALSE(NavInput::Pressed(NavKey::Enter));
  NavInput::BeginFrame();
  EXPECT_TRUE(NavInput::Released(NavKey::Tab));
  EXPECT_FALSE(NavInput::Held(NavKey::Tab));
  EXPECT_TRUE(NavInput::Pressed(NavKey::Enter));
  NavInput::BeginFrame();
  EXPECT_FALSE(NavInput::AnyPressed());
  EXPECT_TRUE(NavInput::Held(NavKey::Enter));
  // A held key's repeat presses again; a key let go that was never down is nothing.
  NavInput::QueueKey(NavKey::Enter, true);
  NavInput::QueueKey(NavKey::Space, false);
  NavInput::BeginFrame();
  EXPECT_TRUE(NavInput::Pressed(NavKey::Enter));
  EXPECT_FALSE(NavInput::Released(NavKey::Space));
  NavInput::Reset();
}
