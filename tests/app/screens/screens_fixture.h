#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game_stage_screens.h"
#include "app/game_view_links.h"
#include "data/config_mgr.h"
#include "data/gp_localize_mgr.h"
#include "data/gp_localized_text.h"
#include "kit/arg_tuple.h"
#include "kit/empty_raycast.h"
#include "kit/game_root.h"
#include "kit/screen_prefab.h"
#include "kit/ui_mgr.h"
#include "mixing/mix_color_ui.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_time.h"
#include "platform/scene/world.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/services/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "screens/gallery_ui.h"
#include "screens/guide_panel_ui.h"
#include "screens/home_page_ui.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/photo_ui.h"
#include "screens/quit_game_ui.h"
#include "screens/role_finish_ui.h"
#include "screens/screen_types.h"
#include "screens/setting_ui.h"
#include "screens/single_btn_popup_ui.h"
#include "screens/steps_description_ui.h"
#include "screens/task_ui.h"
#include "screens/tips_mgr_ui.h"
#include "screens/tool_select_panel.h"
#include "screens/unlock_ui.h"
#include "stage/canvas_controller.h"
#include "stage/stage_prefab_types.h"
#include "support/scratch_folder.h"

// The game's screens over the packed stage, in English (or the language a derived fixture names), with a
// preference store of their own and a level table of one eyeshadow level; frames on the fixed 1/60 s clock.
class ScreensTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  void SetUp() override {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    eng::DeviceInfo::SetLanguageOverride(Language());
    ASSERT_TRUE(eng::PrefStore::Main().Open(scratch / "prefs.db"));
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    parlor::GPLocalizedText::RegisterPrefabType();
    parlor::EmptyRaycast::RegisterPrefabType();
    parlor::StagePrefabTypes::RegisterAll();
    parlor::ScreenTypes::RegisterAll();
    eng::GameObject::Create("GameRoot")->AddComponent<parlor::GameRoot>();
    LoadConfiguration();

    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    eng::GameObject* managers = eng::GameObject::Create("Managers");
    auto* texts = managers->AddComponent<parlor::GPLocalizeMgr>();
    auto table = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt");
    ASSERT_TRUE(table && texts->OnInit(*table));
    ui = managers->AddComponent<parlor::UIMgr>();
    ui->uiCanvas = canvas;
    Templates();
    ASSERT_TRUE(ui->OnInit());

    eng::Prefab::Instantiate("Stage/GameStage");
    stage = parlor::CanvasController::Ins.Get();
    ASSERT_NE(stage, nullptr);
    stage->uiCanvas = canvas;
    stage->SetScreens(std::make_shared<parlor::GameStageScreens>());
    parlor::ViewLinks::Install(std::make_shared<parlor::GameViewLinks>());
    stage->InitController();
  }

  void TearDown() override {
    world.reset();
    eng::PrefStore::Main().Close();
    parlor::ConfigMgr& config = parlor::ConfigMgr::Ins();
    config.levelConfigDatas.clear();
    config.allTaskData.reset();
    config.configModel.reset();
    eng::FileSystem::ResetDirs();
    eng::DeviceInfo::Reset();
  }

  virtual std::string Language() const { return "English"; }

  // One eyeshadow level and one chat of a customer line, a salon line and the photo.
  virtual void LoadConfiguration() {
    parlor::ConfigMgr& config = parlor::ConfigMgr::Ins();
    config.configModel.emplace();
    parlor::LevelConfigData level;
    level.Type = "YanYing";
    level.TargetColor = {245, 171, 133};
    level.YinYingColor = {172, 120, 93};
    level.ColorName = "Color_0";
    config.levelConfigDatas[0] = level;
    config.allTaskData.emplace();
    config.allTaskData->careDescribeData = {{"<M>Hello!", "<S>Welcome.", "<C>"}};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(kDt);
  }
  // Runs frames until `done` holds or `seconds` of game time pass; the game time it took, or -1.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    const double start = eng::Time::Now();
    while (eng::Time::Now() - start < seconds) {
      world->Tick(kDt);
      if (done()) return eng::Time::Now() - start;
    }
    return -1;
  }
  template <class T>
  bool Open() {
    T* screen = ui->GetUI<T>();
    return screen && screen->activeSelf();
  }

  ScratchFolder scratch;
  std::unique_ptr<eng::World> world;
  parlor::UIMgr* ui = nullptr;
  parlor::CanvasController* stage = nullptr;

 private:
  template <class T>
  eng::Handle<eng::GameObject> Template(eng::GameObject& holder, const char* prefab) {
    eng::GameObject* object = eng::GameObject::Create(prefab, &holder);
    object->AddComponent<T>();
    object->AddComponent<parlor::ScreenPrefab>()->path = prefab;
    return object;
  }
  void Templates() {
    eng::GameObject& holder = *eng::GameObject::Create("Templates");
    holder.SetActive(false);
    ui->mainUI = Template<parlor::MainUI>(holder, "Screens/MainUI");
    ui->quitGameUI = Template<parlor::QuitGameUI>(holder, "Screens/QuitGameUI");
    ui->unlockUI = Template<parlor::UnlockUI>(holder, "Screens/UnlockUI");
    ui->singleBtnPopupUI = Template<parlor::SingleBtnPopupUI>(holder, "Screens/SingleBtnPopupUI");
    ui->tipsMgrUI = Template<parlor::TipsMgrUI>(holder, "Screens/TipsMgrUI");
    ui->settingUI = Template<parlor::SettingUI>(holder, "Screens/SettingUI");
    ui->guidePanelUI = Template<parlor::GuidePanelUI>(holder, "Screens/GuidePanelUI");
    ui->taskUI = Template<parlor::TaskUI>(holder, "Screens/TaskUI");
    ui->roleFinishUI = Template<parlor::RoleFinishUI>(holder, "Screens/RoleFinishUI");
    ui->homePageUI = Template<parlor::HomePageUI>(holder, "Screens/HomePageUI");
    ui->mixColorUI = Template<parlor::MixColorUI>(holder, "Mixing/MixColorUI");
    ui->loadingUI = Template<parlor::LoadingUI>(holder, "Screens/LoadingUI");
    ui->toolSelectPanel = Template<parlor::ToolSelectPanel>(holder, "Screens/ToolSelectPanel");
    ui->stepsDescriptionUI = Template<parlor::StepsDescriptionUI>(holder, "Screens/StepsDescriptionUI");
    ui->extraTemplates.push_back({"photoUI", Template<parlor::PhotoUI>(holder, "Screens/PhotoUI")});
    ui->extraTemplates.push_back({"galleryUI", Template<parlor::GalleryUI>(holder, "Screens/GalleryUI")});
  }
};
