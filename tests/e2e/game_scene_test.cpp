#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/desktop/desktop_stand_ins.h"
#include "app/game_scene.h"
#include "bridge/native_host.h"
#include "data/config_mgr.h"
#include "data/gp_localize_mgr.h"
#include "kit/game_root.h"
#include "kit/ui_mgr.h"
#include "mixing/mix_color_ui.h"
#include "platform/native/java_bridge_desktop.h"
#include "platform/scene/world.h"
#include "platform/services/device_info.h"
#include "platform/services/http_client.h"
#include "screens/guide_panel_ui.h"
#include "screens/home_page_ui.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/quit_game_ui.h"
#include "screens/role_finish_ui.h"
#include "screens/setting_ui.h"
#include "screens/single_btn_popup_ui.h"
#include "screens/steps_description_ui.h"
#include "screens/task_ui.h"
#include "screens/tips_mgr_ui.h"
#include "screens/tool_select_panel.h"
#include "screens/unlock_ui.h"
#include "stage/canvas_controller.h"

using namespace parlor;

namespace {

// The game scene built in this process and run until its start-up steps are done.
class GameSceneTest : public ::testing::Test {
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
  }
  void TearDown() override {
    NativeHost::Uninstall();
    world.Clear();
    eng::DeviceInfo::Reset();
  }

  // Opens and closes screen T: shown, then hidden (cached) or gone.
  // Closing may take an animation; two seconds cover every one.
  template <class T>
  void OpenAndClose(bool cached, ArgTuplePtr args = nullptr) {
    UIMgr& ui = *UIMgr::Ins;
    T* screen = ui.OnOpen<T>(args);
    ASSERT_NE(screen, nullptr) << typeid(T).name();
    EXPECT_TRUE(screen->activeSelf()) << typeid(T).name();
    ui.OnClose<T>();
    for (int i = 0; i < 120; ++i) world.Tick(1.f / 60);
    // Asks the manager again instead of using the screen pointer, which may dangle once a screen
    // that is not cached has closed.
    EXPECT_EQ(ui.GetUI<T>() != nullptr, cached) << typeid(T).name();
    if (cached) {
      EXPECT_FALSE(ui.GetUI<T>()->activeSelf()) << typeid(T).name();
    }
  }

  eng::World world;
};

TEST_F(GameSceneTest, StartsWithTheConfigurationParsedAndEveryScreenOpensAndCloses) {
  const ConfigMgr& config = ConfigMgr::Ins();
  EXPECT_FALSE(config.StartupFailed());
  EXPECT_TRUE(config.configModel);
  EXPECT_TRUE(config.allTaskData);
  EXPECT_GE(config.levelConfigDatas.size(), 12u);
  EXPECT_EQ(GPLocalizeMgr::Ins->GetLocalizedValue("ID_105"), "Start");
  // These three are opened again below and must be reused, or the final count would be too high.
  EXPECT_EQ(UIMgr::Ins->LiveCount(), 3u) << "the stage opens the main screen, the home page and the tips";

  OpenAndClose<MainUI>(true);
  OpenAndClose<ToolSelectPanel>(true);
  OpenAndClose<QuitGameUI>(true);
  OpenAndClose<UnlockUI>(true);
  OpenAndClose<SingleBtnPopupUI>(true);
  OpenAndClose<TipsMgrUI>(true);
  OpenAndClose<SettingUI>(true);
  // The one screen here that is opened with an argument; the others get null.
  OpenAndClose<GuidePanelUI>(true, MakeArgs(std::string("YanYing")));
  OpenAndClose<TaskUI>(true);
  OpenAndClose<RoleFinishUI>(true);
  OpenAndClose<StepsDescriptionUI>(true);
  OpenAndClose<HomePageUI>(true);
  OpenAndClose<MixColorUI>(false);
  OpenAndClose<LoadingUI>(true);
  // Fourteen screens were opened and MixColorUI is gone after closing, which leaves 13. Hidden
  // screens count as live.
  EXPECT_EQ(UIMgr::Ins->LiveCount(), 13u);
  // One child per live screen: a duplicate or a leftover object under the canvas would show up
  // here.
  EXPECT_EQ(world.Find("Canvas")->ChildCount(), 13u);
}

// The stage as the game scene wires it: its questions to the device reach the device bridge.
TEST_F(GameSceneTest, ThePermissionCheckAsksTheDeviceUtilities) {
  ASSERT_NE(CanvasController::Ins.Get(), nullptr);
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
