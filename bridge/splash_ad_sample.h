#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/ads_manager.h"
#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_image.h"

namespace parlor {

// The start-up scene: starts the ads bridge, has the next scene loaded in the background and lets it
// become the active one once the ad side has had its say (splash shown or failed, consent answered,
// ad start-up failed) or the player skips.
class SplashADSample : public eng::Component {
 public:
  // Loads scenes for the start-up scene; the app fills it in.
  struct SceneLoader {
    // Starts reading the scene named; false with `error` when there is no such scene.
    std::function<bool(const std::string& name, std::string& error)> start;
    // Whether everything the scene needs has been read.
    std::function<bool()> finished;
    // Replaces the start-up scene with the loaded one.
    std::function<void()> activate;
    // How much of it has been read, 0 to 1.
    std::function<float()> progress;
  };
  static void SetSceneLoader(SceneLoader loader);

  std::string nextSceneName;
  eng::Handle<eng::GameObject> GDPRDialog, splashAD, skipBtn;
  eng::Handle<eng::GameObject> agreeBtn, refuseBtn, termsBtn, privacyBtn;
  // The bar that fills as the next scene is read.
  eng::Handle<eng::UiImage> progressFill;
  // The Adjust event sent when no consent is needed and the two pages of the dialog's links.
  std::string adjustEventToken, termsUrl, privacyUrl;
  // Opens one of the dialog's pages the way the app does (with its offline copy and a message when it
  // fails); without it the page's address goes straight to the opener.
  enum class Page { TermsOfUse, PrivacyPolicy };
  std::function<void(Page)> openPage;

  void OnClickGDPRBtn(bool status);
  void OnClickSkipBtn();
  void ClickOnUseOfTerms();
  void ClickOnPrivacyPolicy();
  // The scene log: the text behind the scene's fixed prefix.
  static void Log(const std::string& text);

  bool ActivationAllowed() const { return activationAllowed_; }
  bool Activated() const { return activated_; }
  static void RegisterPrefabType();

 protected:
  void Start() override;
  void Update() override;
  // The listeners that ask for this scene leave the ads bridge with it.
  void OnDestroy() override;

 private:
  void SubscribeToAds();
  void Listen(AdsManager::Event AdsManager::*event, void (*act)(SplashADSample&));
  void OnInitAdsSucceed();
  void AllowActivation();
  void TryActivate();

  std::vector<std::pair<AdsManager::Event AdsManager::*, AdsManager::Event::Handler>> listening_;
  bool loading_ = false;
  bool loaded_ = false;
  bool activationAllowed_ = false;
  bool activated_ = false;
};

}  // namespace parlor
