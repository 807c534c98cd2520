/*
 * Runs the RegisterPrefabType call of the screens and of their smaller parts in one pass, so that
 * prefabs can name them as components.
 */
#include "screens/screen_types.h"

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
#include "screens/tool_card.h"
#include "screens/tool_select_panel.h"
#include "screens/unlock_ui.h"
#include "screens/view_chat.h"
#include "screens/view_match_rate.h"

namespace parlor {

// Has to run before a prefab naming one of these types is built, because a call such as TaskUI's
// is what ties the name to the code that adds the component and links its nodes. A new screen or
// part needs its call here as well, unless it is registered elsewhere.
void ScreenTypes::RegisterAll() {
  HomePageUI::RegisterPrefabType();
  TaskUI::RegisterPrefabType();
  ViewChat::RegisterPrefabType();
  ViewChatPhoto::RegisterPrefabType();
  MainUI::RegisterPrefabType();
  UnlockUI::RegisterPrefabType();
  RoleFinishUI::RegisterPrefabType();
  PhotoUI::RegisterPrefabType();
  GalleryUI::RegisterPrefabType();
  ViewMatchRate::RegisterPrefabType();
  SettingUI::RegisterPrefabType();
  QuitGameUI::RegisterPrefabType();
  GuidePanelUI::RegisterPrefabType();
  LoadingUI::RegisterPrefabType();
  SingleBtnPopupUI::RegisterPrefabType();
  TipsMgrUI::RegisterPrefabType();
  Tip::RegisterPrefabType();
  ToolSelectPanel::RegisterPrefabType();
  ToolCard::RegisterPrefabType();
  StepsDescriptionUI::RegisterPrefabType();
}

}  // namespace parlor
