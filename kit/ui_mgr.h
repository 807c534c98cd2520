#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/arg_tuple.h"
#include "kit/base_ui.h"
#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"
#include "platform/scene/game_object.h"

namespace parlor {

// Knows one template per screen type, makes a screen from it under the screen canvas the first time
// it is opened, and opens, closes and finds live screens by their exact type.
class UIMgr : public YaSingleMono<UIMgr> {
 public:
  // The screen templates, set by the scene; each holds one screen component.
  eng::Handle<eng::GameObject> mainUI, toolSelectPanel, quitGameUI, unlockUI, singleBtnPopupUI, tipsMgrUI, settingUI,
      guidePanelUI, taskUI, roleFinishUI, stepsDescriptionUI, homePageUI, mixColorUI, loadingUI;
  // Further templates by field name, registered with the fourteen.
  std::vector<std::pair<std::string, eng::Handle<eng::GameObject>>> extraTemplates;
  // Where screens are made.
  eng::Handle<eng::GameObject> uiCanvas;

  // Registers the fourteen templates and the extra ones by their screen type; false (and logged) when one is missing or
  // a type comes twice.
  bool OnInit();
  // Registers one template (tests, and screens that come later).
  bool Register(eng::GameObject* screenTemplate, const std::string& field);

  // Opens the screen of type T, making it first when there is none; null (and logged) when T has no
  // template. The pointer is for use now: keep a Handle across frames.
  template <class T>
  T* OnOpen(ArgTuplePtr tuple = nullptr) {
    BaseUI* ui = Find(typeid(T));
    if (!ui) ui = Create(typeid(T));
    if (!ui) return nullptr;
    ui->OnOpen(std::move(tuple));
    return static_cast<T*>(ui);
  }
  template <class T>
  void OnClose() {
    if (BaseUI* ui = Find(typeid(T)); ui && ui->activeSelf()) ui->OnClose();
  }
  template <class T>
  T* GetUI() {
    return static_cast<T*>(Find(typeid(T)));
  }
  void MemoryListRemoveItem(BaseUI* ui);
  size_t LiveCount() const { return inMemoryUI.size(); }

 private:
  BaseUI* Find(const std::type_info& type);
  BaseUI* Create(const std::type_info& type);

  std::unordered_map<std::type_index, eng::Handle<eng::GameObject>> uiDic;
  std::vector<eng::Handle<BaseUI>> inMemoryUI;
};

}  // namespace parlor
