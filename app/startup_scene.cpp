#include "app/startup_scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/gdpr_mgr.h"
#include "app/game_scene.h"
#include "app/scene_preload.h"
#include "app/scene_registry.h"
#include "bridge/splash_ad_sample.h"
#include "data/gp_localize_mgr.h"
#include "data/gp_localized_text.h"
#include "kit/fun.h"
#include "kit/game_settings.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "screens/legal_page_opener.h"
#include "screens/single_btn_popup_ui.h"

namespace parlor {
namespace {

constexpr const char* kStartupPrefab = "Splash/StartupScene";
constexpr const char* kPopupPrefab = "Screens/SingleBtnPopupUI";
// Bytes of files read per frame while the splash shows (pictures decode at about 10 MB/s): a few
// milliseconds a frame, so the splash keeps drawing smoothly.
constexpr std::uintmax_t kBytesPerFrame = 64 * 1024;

// Builder and world are borrowed pointers, both null while no scene is pending.
struct PendingScene {
  std::string name;
  const SceneRegistry::Builder* builder = nullptr;
  ScenePreload preload;
  eng::World* world = nullptr;
};

// One record for the whole process, shared by the loader's callbacks and made on first use.
PendingScene& Pending() {
  static PendingScene pending;
  return pending;
}

// Every root but the ads bridge and its pretend ads goes; then the next scene is built.
void ActivateNextScene() {
  PendingScene& pending = Pending();
  // Without an accepted scene nothing is cleared, so the splash stays up.
  if (!pending.builder || !pending.world) return;
  eng::World& world = *pending.world;
  ClearSceneKeepingAdsBridge(world);
  (*pending.builder)(world);
  // Reset only after the builder has run, because the builder is reached through this record. A
  // second activation then stops at the check above.
  pending = PendingScene{};
}

void InstallLoader(eng::World& world) {
  // The callbacks hold the world by reference, so it must outlive the loader.
  SplashADSample::SetSceneLoader({
      [&world](const std::string& name, std::string& error) {
        const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
        // The splash may not lead to itself. A refused name leaves the pending record as it was.
        if (!builder || name == "startup") {
          error = "no scene of that name is built into the game";
          return false;
        }
        // The game scene's file list is preloaded whatever scene is named.
        Pending() = PendingScene{name, builder, ScenePreload::ForGameScene(), &world};
        Fun::Log("Splash: reading " + std::to_string(Pending().preload.FileCount()) + " files of \"" + name + "\"");
        return true;
      },
      [] { return Pending().preload.Step(kBytesPerFrame); },
      ActivateNextScene,
      [] { return Pending().preload.Progress(); },
  });
}

// A failure here is only logged, and the scene is still built. The log carries a reason only when
// the table was read but rejected.
void LoadTexts() {
  auto* texts = eng::GameObject::Create("Texts")->AddComponent<GPLocalizeMgr>();
  auto file = eng::FileSystem::ReadText(eng::FileSystem::AssetsDir() + "/Local/MultiLanguage.txt");
  std::string fault;
  if (!file || !texts->OnInit(*file, &fault))
    Fun::LogError("Splash: the consent texts could not be read" + (fault.empty() ? std::string() : ": " + fault));
}

// The one-button message of the screens, made over the start-up scene the first time it is needed.
void ShowMessageOver(eng::GameObject& splash, const std::string& message) {
  static eng::Handle<SingleBtnPopupUI> popup;
  if (!popup.Get()) {
    eng::GameObject* made = eng::Prefab::Instantiate(kPopupPrefab, &splash);
    popup = made ? made->GetComponent<SingleBtnPopupUI>() : nullptr;
    if (!popup.Get()) {
      Fun::LogError(std::string("Splash: ") + kPopupPrefab + " has no SingleBtnPopupUI; the message was: " + message);
      return;
    }
    popup.Get()->OnInit();
  }
  popup.Get()->OnOpen(MakeArgs(message));
}

// The layout names the next scene unless `nextScene` says otherwise.
void BuildSplash(eng::World& world, const std::optional<std::string>& nextScene) {
  // The scene log follows the build's environment before the game's root holds the switch.
  Fun::SetEnvironment(GameSettings::Current().environment);
  GPLocalizedText::RegisterPrefabType();
  SplashADSample::RegisterPrefabType();
  SingleBtnPopupUI::RegisterPrefabType();
  InstallLoader(world);
  AddAdsBridge();
  LoadTexts();
  eng::GameObject* splash = eng::Prefab::Instantiate(kStartupPrefab);
  SplashADSample* scene = splash ? splash->GetComponent<SplashADSample>() : nullptr;
  if (!scene) {
    Fun::LogError(std::string("Splash: ") + kStartupPrefab + " has no SplashADSample; starting the game directly");
    if (const SceneRegistry::Builder* game = SceneRegistry::Find("game")) (*game)(world);
    return;
  }
  const GameSettings& settings = GameSettings::Current();
  if (nextScene) scene->nextSceneName = *nextScene;
  scene->adjustEventToken = settings.adjustEventToken;
  scene->termsUrl = settings.termsUrl;
  scene->privacyUrl = settings.privacyUrl;
  eng::Handle<SplashADSample> self(scene);
  scene->openPage = [self](SplashADSample::Page page) {
    SplashADSample* splash = self.Get();
    if (!splash) return;
    const bool terms = page == SplashADSample::Page::TermsOfUse;
    LegalPageOpener::Open(splash, terms ? splash->termsUrl : splash->privacyUrl,
                          terms ? LegalPageOpener::kTermsOfUse : LegalPageOpener::kPrivacyPolicy,
                          [self](const std::string& message) {
                            if (SplashADSample* s = self.Get()) ShowMessageOver(*s->gameObject(), message);
                          });
  };
}

}  // namespace

void StartupScene::Build(eng::World& world) { BuildSplash(world, std::nullopt); }

// Shares the environment, ads bridge and text steps with the splash, but registers the dialog's
// type instead of the splash script's.
void StartupScene::BuildConsentDialog(eng::World&) {
  Fun::SetEnvironment(GameSettings::Current().environment);
  GDPRmgr::RegisterPrefabType();
  GPLocalizedText::RegisterPrefabType();
  AddAdsBridge();
  LoadTexts();
  eng::Prefab::Instantiate(kConsentPrefab);
  // The dialog is found through its static instance, so a layout that fails to load and one
  // without the component end in the same log line.
  if (GDPRmgr* dialog = GDPRmgr::instance.Get()) dialog->Show();
  else Fun::LogError(std::string("consent: ") + kConsentPrefab + " has no GDPRmgr");
}

void StartupScene::BuildLeadingTo(eng::World& world, const std::string& nextScene) { BuildSplash(world, nextScene); }

}  // namespace parlor
