#include "screens/guide_panel_ui.h"

#include "data/gp_localize_mgr.h"
#include "platform/content/prefab_components.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/progress.h"

namespace parlor {

void GuidePanelUI::OnOpen(ArgTuplePtr tuple) {
  const std::string* name = tuple ? tuple->Get<std::string>(0) : nullptr;
  if (!name) return;
  // A guide the player has seen for good is not shown again.
  if (Progress::Main().GuideSeen(*name)) return;
  BaseUI::OnOpen(tuple);
  ScreenParts::Ref self(gameObject());
  ScreenParts::Kill(self);
  if (eng::UiImage* image = ScreenParts::Image(guideImage))
    image->SetSprite(eng::PrefabComponents::LoadSpriteRef("SpriteAtlas/GuideImage#" + *name));
  if (eng::UiText* text = ScreenParts::Text(txtGuide))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) text->SetFont(texts->CurFont());
  const char* key = *name == "KouHong" ? "ID_141" : *name == "SaiHong" ? "ID_440" : "ID_138";
  ScreenParts::SetText(txtGuide, ScreenParts::Localized(key));
  gameObject()->SetLocalScale({0, 0, 0});
  eng::TweenService::Main().Scale(gameObject(), eng::Vec3{1, 1, 0}, kPopSeconds).SetEase(eng::Ease::OutBack);
}

void GuidePanelUI::OnClose() {
  ScreenParts::Ref self(gameObject());
  ScreenParts::Kill(self);
  // The shrink outlasts this call, so the callback holds a handle and checks it in case the panel
  // is gone by then.
  eng::Handle<GuidePanelUI> screen(this);
  eng::TweenService::Main()
      .Scale(gameObject(), eng::Vec3{0, 0, 0}, kPopSeconds)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([screen] {
        if (!screen) return;
        if (eng::UiImage* image = ScreenParts::Image(screen->guideImage)) image->SetSprite(nullptr);
        screen->BaseUI::OnClose();
      });
}

void GuidePanelUI::RegisterPrefabType() {
  ScreenParts::Register<GuidePanelUI>(
      "GuidePanelUI", {{"guideImage", &GuidePanelUI::guideImage}, {"txtGuide", &GuidePanelUI::txtGuide}});
}

}  // namespace parlor
