#include "bridge/splash_ad_sample.h"

#include "bridge/ads_manager.h"
#include "bridge/analytics.h"
#include "kit/fun.h"
#include "platform/content/prefab.h"
#include "platform/scene/prefab_linker.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"

namespace parlor {
namespace {

SplashADSample::SceneLoader& Loader() {
  static SplashADSample::SceneLoader loader;
  return loader;
}

void OnClick(const eng::Handle<eng::GameObject>& node, std::function<void()> action) {
  if (eng::GameObject* object = node.Get())
    if (auto* button = object->GetComponent<eng::Button>()) button->OnClickEvent().AddListener(std::move(action));
}

}  // namespace

void SplashADSample::SetSceneLoader(SceneLoader loader) { Loader() = std::move(loader); }

void SplashADSample::Log(const std::string& text) { Fun::Log("Splash: " + text); }

void SplashADSample::Start() {
  if (nextSceneName.empty()) {
    Fun::LogError("请设置下一个要显示的场景名称");
    return;
  }
  // A scene that is not in the build is a packaging fault of the same kind as a missing name: nothing starts.
  std::string error;
  if (!Loader().start || !Loader().start(nextSceneName, error)) {
    Fun::LogError("Splash: cannot load the next scene \"" + nextSceneName +
                  "\": " + (error.empty() ? "no scene loader" : error));
    return;
  }
  loading_ = true;
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads) {
    Fun::LogError("Splash: the start-up scene has no AdsManager; the next scene is let in at once");
  } else {
    ads->Init();
  }
  OnClick(skipBtn, [this] { OnClickSkipBtn(); });
  OnClick(agreeBtn, [this] { OnClickGDPRBtn(true); });
  OnClick(refuseBtn, [this] { OnClickGDPRBtn(false); });
  OnClick(termsBtn, [this] { ClickOnUseOfTerms(); });
  OnClick(privacyBtn, [this] { ClickOnPrivacyPolicy(); });
  if (eng::GameObject* dialog = GDPRDialog.Get()) dialog->SetActive(false);
  if (!ads) return AllowActivation();
  SubscribeToAds();
  // Without a native ad manager no start-up answer will come: that is a failed start-up.
  if (!ads->AndroidAdsManager()) {
    Log("广告初始化失败，加载下一个场景");
    AllowActivation();
  }
}

void SplashADSample::Listen(AdsManager::Event AdsManager::*event, void (*act)(SplashADSample&)) {
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads) return;
  // The scene may go before the bridge tells it anything: a listener checks it is still there.
  eng::Handle<SplashADSample> self(this);
  AdsManager::Event::Handler handler = [self, act] {
    if (SplashADSample* s = self.Get()) act(*s);
  };
  ads->*event += handler;
  listening_.emplace_back(event, std::move(handler));
}

void SplashADSample::SubscribeToAds() {
  AdsManager* ads = AdsManager::instance.Get();
  // The lines that only log stay subscribed after the switch, as the bridge does: once per bridge, however
  // often a start-up scene comes back (the SDK test menu opens it again).
  static eng::Handle<AdsManager> logging;
  if (logging.Get() != ads) {
    logging = ads;
    ads->onGetAdvertismentID += [](const std::string& id) { Log("用户的广告ID" + id); };
    ads->onImpressionDataCallback += [](const std::string& data) { Log("广告展示数据：" + data); };
    ads->onSplashImpression += [] { Fun::Log("开屏展示成功"); };
  }
  Listen(&AdsManager::onInitAdsSucceed, [](SplashADSample& s) { s.OnInitAdsSucceed(); });
  Listen(&AdsManager::onInitAdsFailed, [](SplashADSample& s) {
    Log("广告初始化失败，加载下一个场景");
    s.AllowActivation();
  });
  Listen(&AdsManager::onSplashLoaded, [](SplashADSample& s) {
    Fun::Log("开屏加载成功");
    if (AdsManager* a = AdsManager::instance.Get()) a->ShowSplash();
    s.AllowActivation();
  });
  Listen(&AdsManager::onSplashLoadedFailed, [](SplashADSample& s) {
    Fun::Log("开屏加载失败");
    s.AllowActivation();
  });
}

void SplashADSample::OnDestroy() {
  if (AdsManager* ads = AdsManager::instance.Get())
    for (auto& [event, handler] : listening_) ads->*event -= handler;
  listening_.clear();
}

void SplashADSample::OnInitAdsSucceed() {
  // Ad start-up is heard once: the next scene's own start-up may start the ads again.
  if (activationAllowed_) return;
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads) return;
  Fun::Log("广告初始化完成,国家位于:" + ads->GetIPAddress());
  Fun::Log("数数的访客ID:" + Analytics::getThinkDataDistinctId());
  if (ads->CheckGdprStatus()) {
    Log("广告初始化完成，不需要显示GDPR界面，直接加载开屏广告");
    ads->LoadSplash(false);
    Analytics::LogAdjustEvent(adjustEventToken);
  } else {
    Log("广告初始化完成，显示GDPR界面");
    if (eng::GameObject* dialog = GDPRDialog.Get()) dialog->SetActive(true);
    // The answer is what lets the game in now: no skip control behind the dialog.
    if (eng::GameObject* skip = skipBtn.Get()) skip->SetActive(false);
  }
}

void SplashADSample::OnClickGDPRBtn(bool status) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->AgreeGDPR(status);
  if (eng::GameObject* dialog = GDPRDialog.Get()) dialog->SetActive(false);
  AllowActivation();
}

void SplashADSample::OnClickSkipBtn() { AllowActivation(); }

void SplashADSample::ClickOnUseOfTerms() {
  if (openPage) return openPage(Page::TermsOfUse);
  if (!eng::UrlOpener::Open(termsUrl)) Fun::LogError("Splash: cannot open the terms of use \"" + termsUrl + "\"");
}

void SplashADSample::ClickOnPrivacyPolicy() {
  if (openPage) return openPage(Page::PrivacyPolicy);
  if (!eng::UrlOpener::Open(privacyUrl)) Fun::LogError("Splash: cannot open the privacy policy \"" + privacyUrl + "\"");
}

void SplashADSample::AllowActivation() {
  if (activationAllowed_) return;
  activationAllowed_ = true;
  Log("the next scene may start");
  TryActivate();
}

void SplashADSample::Update() {
  // The next scene is read a little every frame while the splash waits, not only once it may start.
  if (loading_ && !loaded_) {
    loaded_ = !Loader().finished || Loader().finished();
    if (loaded_) Log("all of \"" + nextSceneName + "\" is read");
  }
  if (eng::UiImage* bar = progressFill.Get())
    if (loading_ && Loader().progress) bar->SetFillAmount(Loader().progress());
  TryActivate();
}

void SplashADSample::TryActivate() {
  if (!loading_ || !loaded_ || !activationAllowed_ || activated_) return;
  activated_ = true;
  Log("loaded; switching to \"" + nextSceneName + "\"");
  if (Loader().activate) Loader().activate();
}

void SplashADSample::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "SplashADSample", [](eng::GameObject& node, eng::JsonFieldReader& json, eng::PrefabLinker& linker) {
        auto* splash = node.AddComponent<SplashADSample>();
        json.Read("nextSceneName", splash->nextSceneName);
        using Ref = eng::Handle<eng::GameObject> SplashADSample::*;
        for (auto [name, member] :
             std::initializer_list<std::pair<const char*, Ref>>{{"GDPRDialog", &SplashADSample::GDPRDialog},
                                                                {"splashAD", &SplashADSample::splashAD},
                                                                {"skipBtn", &SplashADSample::skipBtn},
                                                                {"agreeBtn", &SplashADSample::agreeBtn},
                                                                {"refuseBtn", &SplashADSample::refuseBtn},
                                                                {"termsBtn", &SplashADSample::termsBtn},
                                                                {"privacyBtn", &SplashADSample::privacyBtn}})
          if (json.Has(name))
            linker.Reference(&node, json, name, [splash, member = member](eng::GameObject* g) {
              splash->*member = eng::Handle<eng::GameObject>(g);
            });
        if (json.Has("progressFill"))
          linker.Reference(&node, json, "progressFill",
                           [splash](eng::GameObject* g) { splash->progressFill = g->GetComponent<eng::UiImage>(); });
      });
}

}  // namespace parlor
