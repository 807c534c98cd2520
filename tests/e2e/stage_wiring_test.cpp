// The stage as the game scene wires it: its questions to the device reach the device bridge.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/desktop/desktop_stand_ins.h"
#include "app/game_scene.h"
#include "bridge/native_host.h"
#include "kit/game_root.h"
#include "platform/native/java_bridge_desktop.h"
#include "platform/scene/world.h"
#include "platform/services/device_info.h"
#include "stage/canvas_controller.h"

using namespace parlor;

namespace {

class StageWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::DeviceInfo::SetLanguageOverride("English");
    world.MakeCurrent();
    BuildGameScene(world);
    for (int i = 0; i < 600 && !GameRoot::Ins->StartupFinished(); ++i) {
      world.Tick(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(GameRoot::Ins->StartupFinished());
    ASSERT_NE(CanvasController::Ins.Get(), nullptr);
  }
  void TearDown() override {
    NativeHost::Uninstall();
    world.Clear();
    eng::DeviceInfo::Reset();
  }

  eng::World world;
};

TEST_F(StageWiringTest, ThePermissionCheckAsksTheDeviceUtilities) {
  CanvasController& stage = *CanvasController::Ins;
  EXPECT_TRUE(stage.IsHaveNoPermission(0)) << "without the native utilities no permission is granted";
  EXPECT_FALSE(stage.IsHaveNoPermission(1)) << "past the end of the list there is nothing to miss";
  // The desktop's device utilities grant every permission.
  auto host = std::make_shared<eng::JavaBridgeDesktop>("", NativeHost::Messages());
  DesktopStandIns::Register(*host, DesktopDeviceSettings{});
  NativeHost::Install(host);
  EXPECT_FALSE(stage.IsHaveNoPermission(0));
}

}  // namespace
