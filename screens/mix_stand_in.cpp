/*
 * Wires one button that passes over the mixing and hands the level's own target and shade to
 * UnlockUI with a fixed 88.
 */
#include "screens/mix_stand_in.h"

#include "core/ui_mgr.h"
#include "mixing/mix_color_ui.h"
#include "platform/ui/ui_image.h"
#include "screens/level_road.h"
#include "screens/unlock_ui.h"

namespace parlor {

void MixStandIn::Start() {
  ScreenParts::OnClick(btnCommit, [this] { Commit(); });
  if (eng::GameObject* swatch = gameObject()->Find("Swatch"))
    if (auto* image = swatch->GetComponent<eng::UiImage>()) image->SetColor(LevelRoad::TargetColor());
}

void MixStandIn::Commit() {
  // Without a UIMgr nothing opens or closes, so the board stays up and the button can be pressed
  // again.
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  ui->OnOpen<UnlockUI>(MakeArgs(LevelRoad::TargetColor(), LevelRoad::ShadeColor(), kPercentage));
  ui->OnClose<MixColorUI>();
}

void MixStandIn::RegisterPrefabType() {
  // A MixColorUI type that is already registered is kept; the bare one, which reads no fields,
  // only fills the gap.
  if (!eng::Prefab::HasComponentType("MixColorUI"))
    eng::Prefab::RegisterComponent("MixColorUI", [](eng::GameObject& node, eng::JsonFieldReader&,
                                                    eng::PrefabLinker&) { node.AddComponent<MixColorUI>(); });
  ScreenParts::Register<MixStandIn>("MixStandIn", {{"btnCommit", &MixStandIn::btnCommit}});
}

}  // namespace parlor
