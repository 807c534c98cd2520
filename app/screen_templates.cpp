#include "app/screen_templates.h"

#include "kit/screen_prefab.h"
#include "kit/ui_mgr.h"
#include "mixing/mix_color_ui.h"
#include "platform/content/resources.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "screens/gallery_ui.h"
#include "screens/guide_panel_ui.h"
#include "screens/home_page_ui.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/photo_ui.h"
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
#include "stage/stage_input_gate.h"

namespace parlor {
namespace {

// A full-canvas screen object holding the screen component T; with a prefab, the screen is built from it.
template <class T>
eng::Handle<eng::GameObject> Screen(eng::GameObject& holder, const char* name, const std::string& prefab = {}) {
  eng::GameObject* object = eng::GameObject::Create(name, &holder);
  auto* rect = object->AddComponent<eng::RectTransform>();
  // Anchors at opposite corners with no extra size make the screen follow its parent: under a 1080
  // by 1920 parent it is 1080 by 1920.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  object->AddComponent<T>();
  // Just the path is stored here; an empty one leaves the object without a prefab component.
  if (!prefab.empty()) object->AddComponent<ScreenPrefab>()->path = prefab;
  return object;
}

}  // namespace

void BuildScreenTemplates(eng::GameObject& holder, UIMgr& manager) {
  holder.SetActive(false);
  manager.mainUI = Screen<MainUI>(holder, "MainUI", "Screens/MainUI");
  manager.toolSelectPanel = Screen<ToolSelectPanel>(holder, "ToolSelectPanel", "Screens/ToolSelectPanel");
  manager.quitGameUI = Screen<QuitGameUI>(holder, "QuitGameUI", "Screens/QuitGameUI");
  manager.unlockUI = Screen<UnlockUI>(holder, "UnlockUI", "Screens/UnlockUI");
  manager.singleBtnPopupUI = Screen<SingleBtnPopupUI>(holder, "SingleBtnPopupUI", "Screens/SingleBtnPopupUI");
  manager.tipsMgrUI = Screen<TipsMgrUI>(holder, "TipsMgrUI", "Screens/TipsMgrUI");
  manager.settingUI = Screen<SettingUI>(holder, "SettingUI", "Screens/SettingUI");
  manager.guidePanelUI = Screen<GuidePanelUI>(holder, "GuidePanelUI", "Screens/GuidePanelUI");
  manager.taskUI = Screen<TaskUI>(holder, "TaskUI", "Screens/TaskUI");
  manager.roleFinishUI = Screen<RoleFinishUI>(holder, "RoleFinishUI", "Screens/RoleFinishUI");
  manager.stepsDescriptionUI = Screen<StepsDescriptionUI>(holder, "StepsDescriptionUI", "Screens/StepsDescriptionUI");
  manager.homePageUI = Screen<HomePageUI>(holder, "HomePageUI", "Screens/HomePageUI");
  manager.mixColorUI = Screen<MixColorUI>(holder, "MixColorUI", "Mixing/MixColorUI");
  manager.loadingUI = Screen<LoadingUI>(holder, "LoadingUI", "Screens/LoadingUI");
  // Screens the game grew later register beside the first fourteen.
  manager.extraTemplates.push_back({"photoUI", Screen<PhotoUI>(holder, "PhotoUI", "Screens/PhotoUI")});
  manager.extraTemplates.push_back({"galleryUI", Screen<GalleryUI>(holder, "GalleryUI", "Screens/GalleryUI")});
  // A committed mix (the level under way keeps it) opens the unlock screen.
  MixColorUI::SetDefaultHandOff([](ArgTuplePtr) {
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<UnlockUI>();
  });
  // The board paints through the stage's mixing square and borrows its camera and tutorial hand.
  MixColorUI::SetStageLookup([] {
    MixColorUI::StageLink link;
    CanvasController* stage = CanvasController::Ins.Get();
    if (!stage) return link;
    link.board.square = stage->curSquare;
    link.board.camera = stage->mCamera;
    if (eng::UiImage* hand = stage->mTutorial.Get()) link.board.tutorialHand = hand->gameObject();
    link.board.takesTouches = [] { return StageInputGate::GetMouseButtonOnUse; };
    return link;
  });
}

}  // namespace parlor
