#include "app/game_scene.h"

#include "ads/gdpr_mgr.h"
#include "app/app_audio.h"
#include "app/desktop/fake_ads.h"
#include "app/game_stage_screens.h"
#include "app/game_startup.h"
#include "app/game_view_links.h"
#include "app/native_setup.h"
#include "app/screen_templates.h"
#include "bridge/ads_manager.h"
#include "bridge/common_utils.h"
#include "data/gp_localize_mgr.h"
#include "data/gp_localized_image.h"
#include "data/gp_localized_text.h"
#include "kit/audio_manager.h"
#include "kit/empty_raycast.h"
#include "kit/game_root.h"
#include "kit/game_settings.h"
#include "kit/gui_test_mgr.h"
#include "kit/res_mgr.h"
#include "kit/reward_burst.h"
#include "kit/ui_mgr.h"
#include "mixing/board_prefab_types.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "play/player_options.h"
#include "screens/screen_types.h"
#include "stage/canvas_controller.h"
#include "stage/character_rig_builder.h"
#include "stage/dot_line.h"
#include "stage/eye_follow.h"
#include "stage/role_bg_control.h"
#include "stage/stage_prefab_types.h"
#include "verification/anti_addiction_mgr.h"

namespace parlor {
namespace {

// Above the screens (0), below the verification dialogs (40 and up).
constexpr int kRewardLayerOrder = 30;

// The effect player comes with the manager; the background tune loops from the start.
void AddAudio(eng::GameObject& managers) {
  auto* audio = managers.AddComponent<AudioManager>();
  audio->audioDevice = AppAudio::Device();
  audio->bgmSource = std::make_shared<eng::SoundPlayer>(audio->audioDevice, eng::SoundPlayer::Role::Music);
  audio->bgmSource->SetClip(eng::Resources::LoadAudio("Sound/bgm"));
  audio->bgmSource->SetLoop(true);
  audio->bgmSource->Play();
}

// The reward moments and the rings under pressed buttons, drawn over the screens and under the
// verification and consent dialogs; the player's "reduce motion" is asked at each moment.
void AddRewardLayer() {
  eng::GameObject* layer = eng::GameObject::Create("RewardLayer");
  layer->AddComponent<eng::Canvas>()->SetSortingOrder(kRewardLayerOrder);
  layer->AddComponent<eng::RectTransform>();
  layer->AddComponent<RewardBurst>();
  RewardBurst::SetMotionReducedQuery([] { return PlayerOptions::ReduceMotion(); });
}

}  // namespace

void AddAdsBridge() {
  // The bridge the start-up scene made lives on, with its listeners.
  if (AdsManager::instance.Get()) return;
  // The door to the native ad manager comes before the managers that subscribe to it.
  eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  // On the desktop the ad manager's requests show pretend ads, drawn above every screen.
  if (std::optional<FakeAdsFill> fill = DesktopAdsFill()) {
    FakeAds::RegisterPrefabType();
    eng::GameObject* fakeAds = eng::Prefab::Instantiate("Ads/FakeAds");
    if (FakeAds* ads = fakeAds->GetComponent<FakeAds>()) ads->fill = *fill;
  }
}

void ClearSceneKeepingAdsBridge(eng::World& world) {
  AdsManager* ads = AdsManager::instance.Get();
  for (size_t i = 0; i < world.RootCount(); ++i) {
    eng::GameObject* root = world.Root(i);
    const bool bridge = (ads && ads->gameObject() == root) || root->GetComponent<FakeAds>();
    if (!bridge) root->Destroy();
  }
}

void BuildGameScene(eng::World&) {
  GPLocalizedText::RegisterPrefabType();
  GPLocalizedImage::RegisterPrefabType();
  EmptyRaycast::RegisterPrefabType();
  AntiAddictionMgr::RegisterPrefabTypes();
  StagePrefabTypes::RegisterAll();
  ScreenTypes::RegisterAll();
  BoardPrefabTypes::Register();
  const GameSettings& settings = GameSettings::Current();
  eng::GameObject* rootObject = eng::GameObject::Create("GameRoot");
  // The switches are in place before the root wakes, so its first log lines follow them.
  rootObject->SetActive(false);
  GameRoot* root = rootObject->AddComponent<GameRoot>();
  root->environment = settings.environment;
  root->loadLocal = settings.loadLocal;
  root->SetStartupSteps(&GameStartup::Steps);
  rootObject->SetActive(true);

  AddAdsBridge();

  eng::GameObject* canvas = eng::GameObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::RectTransform>();

  eng::GameObject* managers = eng::GameObject::Create("Managers");
  managers->AddComponent<GPLocalizeMgr>();
  managers->AddComponent<AntiAddictionMgr>();
  managers->AddComponent<ResMgr>();
  AddAudio(*managers);
  auto* ui = managers->AddComponent<UIMgr>();
  ui->uiCanvas = canvas;
  BuildScreenTemplates(*eng::GameObject::Create("ScreenTemplates"), *ui);

  // The stage stands behind the screens from the start: camera, background, the character at rest.
  eng::Prefab::Instantiate(kStagePrefab);
  if (CanvasController* stage = CanvasController::Ins.Get()) {
    stage->uiCanvas = canvas;
    stage->SetScreens(std::make_shared<GameStageScreens>());
    stage->checkPermission = [](const std::string& permission) {
      return CommonUtils::CheckAndroidPermission(permission);
    };
  }
  // The screens reach the stage and the board through the links.
  ViewLinks::Install(std::make_shared<GameViewLinks>());

  eng::GameObject::Create("GUITestMgr")->AddComponent<GUITestMgr>();
  AddRewardLayer();
  // The game's own consent dialog waits hidden above the screens.
  GDPRmgr::RegisterPrefabType();
  eng::Prefab::Instantiate(kConsentPrefab);
}

}  // namespace parlor
