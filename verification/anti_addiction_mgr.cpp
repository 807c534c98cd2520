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
  // A configuration that is not there counts as verification switched off.
  return (channel == "AndroidYingYong" || channel == "Android") && ConfigMgr::Ins().configModel &&
         ConfigMgr::Ins().configModel->showAntiAddiction == 1;
}

void AntiAddictionMgr::CheckCertification() {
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
    // Removes the instance just created, so a prefab without the component leaves nothing on
    // screen.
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
