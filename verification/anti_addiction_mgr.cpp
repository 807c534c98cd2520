#include "verification/anti_addiction_mgr.h"

#include "bridge/analytics.h"
#include "data/app_const.h"
#include "data/config_mgr.h"
#include "kit/fun.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "verification/certifiction_panel.h"
#include "verification/warning_panel.h"

namespace parlor {

bool AntiAddictionMgr::IsShowAntiAddiction() {
  const std::string channel = AppConst::CurChannel();
  return (channel == "AndroidYingYong" || channel == "Android") && ConfigMgr::Ins().configModel &&
         ConfigMgr::Ins().configModel->showAntiAddiction == 1;
}

AntiAddictionMgr::HomeAdviceLink& AntiAddictionMgr::HomeAdviceLinkOf() {
  static HomeAdviceLink link;
  return link;
}

void AntiAddictionMgr::ConnectHomePage() {
  const HomeAdviceLink& link = HomeAdviceLinkOf();
  if (!link) return;
  std::function<void()> openNotice;
  if (!homeConnected_) {
    eng::Handle<AntiAddictionMgr> self(this);
    openNotice = [self] {
      if (AntiAddictionMgr* mgr = self.Get()) mgr->ShowWarning();
    };
  }
  // The age advice and its notice show only where the verification runs.
  if (link(IsShowAntiAddiction(), std::move(openNotice))) homeConnected_ = true;
}

void AntiAddictionMgr::CheckCertification() {
  ConnectHomePage();
  if (!IsShowAntiAddiction()) {
    Fun::Log("AntiAddictionMgr: no real-name verification on channel \"" + AppConst::CurChannel() + "\"");
    return;
  }
  Analytics::LogReYunEvent("event_3");
  eng::GameObject* panelObject = eng::Prefab::Instantiate(cetifictionPrefeb);
  CertifictionPanel* panel = panelObject->GetComponent<CertifictionPanel>();
  if (!panel) {
    Fun::LogError("AntiAddictionMgr: \"" + cetifictionPrefeb + "\" holds no CertifictionPanel");
    return;
  }
  certifiction = eng::Handle<CertifictionPanel>(panel);
  panel->Init();
  panel->ShowPanel();
}

void AntiAddictionMgr::ShowWarning() {
  if (warning) return;
  eng::GameObject* panelObject = eng::Prefab::Instantiate(warningPrefeb);
  WarningPanel* panel = panelObject->GetComponent<WarningPanel>();
  if (!panel) {
    Fun::LogError("AntiAddictionMgr: \"" + warningPrefeb + "\" holds no WarningPanel");
    panelObject->Destroy();
    return;
  }
  warning = eng::Handle<WarningPanel>(panel);
}

void AntiAddictionMgr::RegisterPrefabTypes() {
  CertifictionPanel::RegisterPrefabType();
  WarningPanel::RegisterPrefabType();
}

}  // namespace parlor
