#include "app/game_startup.h"

#include <string>

#include "app/startup_failure_notice.h"

#include "data/config_mgr.h"
#include "data/gp_localize_mgr.h"
#include "kit/fun.h"
#include "kit/game_root.h"
#include "kit/ui_mgr.h"
#include "stage/canvas_controller.h"
#include "stage/role_bg_control.h"
#include "verification/anti_addiction_mgr.h"

namespace parlor {
namespace {

// The scene manager T, or null with an error naming it.
template <class T>
T* Manager(const char* name) {
  T* manager = T::Ins.Get();
  if (!manager) Fun::LogError(std::string("Start-up stopped: the scene has no ") + name);
  return manager;
}

}  // namespace

eng::Routine GameStartup::Steps() {
  GameRoot* root = Manager<GameRoot>("GameRoot");
  if (!root) co_return;
  Fun::Log("Start-up: loading the configuration");
  // The routine goes on only once OnInit has finished, so the failure test below sees its result.
  // `root` is not used after this wait.
  co_await ConfigMgr::Ins().OnInit(root->loadLocal);
  if (ConfigMgr::Ins().StartupFailed()) {
    ShowStartupFailure(ConfigMgr::Ins().StartupFaults());
    co_return;
  }
  // The texts manager serves only this log line, so start-up goes on without it.
  if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get())
    Fun::Log("Start-up: configuration loaded; texts in " + texts->systemLanguage() + " (\"" +
             texts->GetLocalizedValue("ID_105") + "\")");

  UIMgr* ui = Manager<UIMgr>("UIMgr");
  if (!ui) co_return;
  // A false result stops here, before the stage is initialised.
  if (!ui->OnInit()) {
    Fun::LogError("Start-up stopped: the screen templates could not all be registered");
    co_return;
  }
  Fun::Log("Start-up: UIMgr.OnInit registered the screen templates");
  CanvasController* stage = Manager<CanvasController>("CanvasController");
  if (!stage) co_return;
  stage->InitController();
  AntiAddictionMgr* verification = Manager<AntiAddictionMgr>("AntiAddictionMgr");
  if (!verification) co_return;
  verification->CheckCertification();
  RoleBGControl* backgrounds = Manager<RoleBGControl>("RoleBGControl");
  if (!backgrounds) co_return;
  backgrounds->OnInit();
  Fun::Log("Start-up: done");
}

}  // namespace parlor
