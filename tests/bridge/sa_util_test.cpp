#include "bridge/sa_util.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/core_fixture.h"

namespace parlor {
namespace {

class SAUtilTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    window = eng::GameObject::Create("Window");
    window->AddComponent<eng::RectTransform>();
  }
  eng::GameObject* window = nullptr;
};

TEST_F(SAUtilTest, WindowSlidesInFromAboveAndLeavesUpwards) {
  SAUtil::WindowMove(window, 2560, 0.5f);
  EXPECT_FLOAT_EQ(window->LocalPosition().y, 2560);
  Frames(15);
  // Out-back overshoots below its goal before it settles.
  EXPECT_LT(window->LocalPosition().y, 0);
  Frames(20);
  EXPECT_FLOAT_EQ(window->LocalPosition().y, 0);
  bool done = false;
  SAUtil::HideWindowMove(window, -2560, 0.3f, [&] { done = true; });
  Frames(3);
  // In-back first pulls the other way.
  EXPECT_LT(window->LocalPosition().y, 0);
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(window->LocalPosition().y, 2560);
}

}  // namespace
}  // namespace parlor
