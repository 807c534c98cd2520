#include "kit/ui_mgr.h"

#include <algorithm>

#include "kit/fun.h"
#include "kit/screen_prefab.h"
#include "kit/type_name.h"
#include "platform/content/prefab.h"

namespace parlor {

bool UIMgr::OnInit() {
  const std::pair<const char*, eng::Handle<eng::GameObject>> templates[] = {
      {"mainUI", mainUI},
      {"toolSelectPanel", toolSelectPanel},
      {"quitGameUI", quitGameUI},
      {"unlockUI", unlockUI},
      {"singleBtnPopupUI", singleBtnPopupUI},
      {"tipsMgrUI", tipsMgrUI},
      {"settingUI", settingUI},
      {"guidePanelUI", guidePanelUI},
      {"taskUI", taskUI},
      {"roleFinishUI", roleFinishUI},
      {"stepsDescriptionUI", stepsDescriptionUI},
      {"homePageUI", homePageUI},
      {"mixColorUI", mixColorUI},
      {"loadingUI", loadingUI},
  };
  bool ok = true;
  for (const auto& [field, screen] : templates) ok = Register(screen.Get(), field) && ok;
  for (const auto& [field, screen] : extraTemplates) ok = Register(screen.Get(), field) && ok;
  return ok;
}

bool UIMgr::Register(eng::GameObject* screenTemplate, const std::string& field) {
  BaseUI* ui = screenTemplate ? screenTemplate->GetComponent<BaseUI>() : nullptr;
  if (!ui) {
    Fun::LogError("UIMgr: the template " + field + " is missing or holds no screen");
    return false;
  }
  const std::type_index type(typeid(*ui));
  if (!uiDic.emplace(type, eng::Handle<eng::GameObject>(screenTemplate)).second) {
    Fun::LogError("UIMgr: the screen type of " + field + " is registered already");
    return false;
  }
  return true;
}

void UIMgr::MemoryListRemoveItem(BaseUI* ui) {
  std::erase_if(inMemoryUI, [ui](const eng::Handle<BaseUI>& h) { return h.Get() == ui; });
}

BaseUI* UIMgr::Find(const std::type_info& type) {
  // A screen destroyed some other way is forgotten here.
  std::erase_if(inMemoryUI, [](const eng::Handle<BaseUI>& h) { return !h || h->gameObject()->IsDestroying(); });
  for (const auto& h : inMemoryUI)
    if (BaseUI* screen = h.Get(); typeid(*screen) == type) return screen;
  return nullptr;
}

BaseUI* UIMgr::Create(const std::type_info& type) {
  auto it = uiDic.find(std::type_index(type));
  eng::GameObject* screenTemplate = it == uiDic.end() ? nullptr : it->second.Get();
  if (!screenTemplate) {
    Fun::LogError("UIMgr: no template registered for screen type " + TypeName::Full(type));
    return nullptr;
  }
  const ScreenPrefab* prefab = screenTemplate->GetComponent<ScreenPrefab>();
  eng::GameObject* copy = prefab ? eng::Prefab::Instantiate(prefab->path, uiCanvas.Get())
                                 : eng::GameObject::Instantiate(*screenTemplate, uiCanvas.Get());
  BaseUI* ui = copy->GetComponent<BaseUI>();
  if (!ui || typeid(*ui) != type) {
    Fun::LogError("UIMgr: the copy of the template for " + TypeName::Full(type) + " holds no such screen" +
                  (prefab ? " (prefab " + prefab->path + ")" : std::string()));
    copy->Destroy();
    return nullptr;
  }
  inMemoryUI.emplace_back(ui);
  ui->OnInit();
  return ui;
}

}  // namespace parlor
