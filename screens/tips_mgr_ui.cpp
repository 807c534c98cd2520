#include "screens/tips_mgr_ui.h"

#include "data/gp_localize_mgr.h"
#include "kit/object_pool.h"
#include "kit/util.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_text.h"

namespace parlor {

void TipsMgrUI::OnInit() {
  Ins = this;
  gameObject()->SetLocalPosition({0, 0, 0});
  // The game's floating tips, for every part that asks through the utilities.
  Util::tipsHandler = [](const std::string& msg) {
    if (TipsMgrUI* tips = Ins.Get()) tips->ShowTip(msg);
  };
}

void TipsMgrUI::ShowTip(const std::string& msg) {
  // Tips float above every screen, also those opened after the tips layer.
  gameObject()->SetAsLastSibling();
  // Pooled as "Tip": a name without a slash can be found by its path.
  eng::GameObject* object = ObjectPool::Ins().CreateObject(kPoolKey, tipPrefab, gameObject(), {0, 0, 0});
  if (Tip* tip = object ? object->GetComponent<Tip>() : nullptr) tip->OnInit(msg);
}

void Tip::OnInit(const std::string& msg) {
  gameObject()->SetActive(true);
  if (eng::UiText* text = ScreenParts::Text(txt))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) text->SetFont(texts->CurFont());
  ScreenParts::SetText(txt, msg);
  ScreenParts::Kill(rectTrans);
  ScreenParts::Kill(canvasGroup);
  ScreenParts::SetAnchored(rectTrans, startPoint);
  if (eng::CanvasGroup* group = ScreenParts::Group(canvasGroup)) group->SetAlpha(0);
  ScreenParts::FadeTo(canvasGroup, 1, kFadeSeconds);
  eng::Handle<eng::GameObject> self(gameObject());
  eng::TweenService::Main()
      .NewSequence()
      .Append(ScreenParts::MoveTo(rectTrans, {startPoint.x, hidePosY}, AnimDuration))
      .AppendInterval(kWaitSeconds)
      .Append(ScreenParts::FadeTo(canvasGroup, 0, kFadeSeconds))
      .AppendCallback([self] { ObjectPool::Ins().CollectObject(self.Get()); });
}

void TipsMgrUI::RegisterPrefabType() {
  ScreenParts::Register<TipsMgrUI>(
      "TipsMgrUI", {}, [](TipsMgrUI& screen, eng::JsonFieldReader& json) { json.Read("tipPrefab", screen.tipPrefab); });
}

void Tip::RegisterPrefabType() {
  ScreenParts::Register<Tip>("Tip",
                             {{"txt", &Tip::txt}, {"rectTrans", &Tip::rectTrans}, {"canvasGroup", &Tip::canvasGroup}});
}

}  // namespace parlor
