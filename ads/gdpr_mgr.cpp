#include "ads/gdpr_mgr.h"

#include <initializer_list>
#include <utility>

#include "bridge/ads_manager.h"
#include "data/gp_localize_mgr.h"
#include "kit/fun.h"
#include "platform/content/prefab.h"
#include "platform/scene/prefab_linker.h"
#include "platform/ui/button.h"

namespace parlor {

void GDPRmgr::Awake() {
  // A later component takes the place only when the stored handle no longer leads to an object.
  if (!instance.Get()) instance = eng::Handle<GDPRmgr>(this);
}

void GDPRmgr::Start() { InitText(); }

void GDPRmgr::OnClickGDPRBtn(bool status) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->AgreeGDPR(status);
  // Hides the dialog even when there was no ads manager to take the answer.
  if (eng::GameObject* dialog = GDPRDialog.Get()) dialog->SetActive(false);
}

void GDPRmgr::AskWhileShown(eng::GameObject* page) {
  askingOn_ = eng::Handle<eng::GameObject>(page);
  if (GDPRmgr* mgr = instance.Get()) mgr->Update();
}

void GDPRmgr::Update() {
  eng::GameObject* page = askingOn_.Get();
  if (!page) return;
  AdsManager* ads = AdsManager::instance.Get();
  if (!page->ActiveInHierarchy() || !ads || ads->ConsentAnswered()) {
    askingOn_ = {};
    return;
  }
  // Whether consent is needed is known only once the ad side has started; until then the page waits.
  if (!ads->IsAdsInitSucceed()) return;
  askingOn_ = {};
  if (ads->CheckGdprStatus()) return;
  Fun::Log("GDPRmgr: consent was never answered; asking now");
  Show();
}

void GDPRmgr::Show() {
  // Filled again on each opening, so a language or text table that changed since Start is picked
  // up.
  InitText();
  if (eng::GameObject* dialog = GDPRDialog.Get()) dialog->SetActive(true);
}

void GDPRmgr::InitText() {
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  if (!texts) {
    Fun::LogWarning("GDPRmgr: no text table; the consent dialog keeps its layout's texts");
    return;
  }
  const eng::Script font = texts->CurFont();
  for (auto [text, key] : std::initializer_list<std::pair<eng::UiText*, const char*>>{{topText.Get(), "ID_102"},
                                                                                      {middleText.Get(), "ID_103"},
                                                                                      {downText.Get(), "ID_104"},
                                                                                      {btnText.Get(), "ID_101"}}) {
    if (!text) {
      Fun::LogWarning(std::string("GDPRmgr: no text control for ") + key);
      continue;
    }
    text->SetFont(font);
    if (texts->GetIsReady()) text->SetText(texts->GetLocalizedValue(key));
  }
}

void GDPRmgr::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "GDPRmgr", [](eng::GameObject& node, eng::JsonFieldReader& json, eng::PrefabLinker& linker) {
        auto* mgr = node.AddComponent<GDPRmgr>();
        if (json.Has("GDPRDialog"))
          linker.Reference(&node, json, "GDPRDialog", [mgr](eng::GameObject* g) { mgr->GDPRDialog = g; });
        using TextRef = eng::Handle<eng::UiText> GDPRmgr::*;
        for (auto [name, member] :
             std::initializer_list<std::pair<const char*, TextRef>>{{"topText", &GDPRmgr::topText},
                                                                    {"middleText", &GDPRmgr::middleText},
                                                                    {"downText", &GDPRmgr::downText},
                                                                    {"btnText", &GDPRmgr::btnText}})
          if (json.Has(name))
            linker.Reference(&node, json, name, [mgr, member = member](eng::GameObject* g) {
              mgr->*member = g->GetComponent<eng::UiText>();
            });
        for (auto [name, answer] :
             std::initializer_list<std::pair<const char*, bool>>{{"agreeBtn", true}, {"refuseBtn", false}})
          if (json.Has(name))
            linker.Reference(&node, json, name, [mgr, answer = answer](eng::GameObject* g) {
              eng::Handle<GDPRmgr> self(mgr);
              if (auto* button = g->GetComponent<eng::Button>())
                button->OnClickEvent().AddListener([self, answer] {
                  if (GDPRmgr* m = self.Get()) m->OnClickGDPRBtn(answer);
                });
            });
      });
}

}  // namespace parlor
