#include "app/samples/sample_panel.h"

#include "app/desktop/desktop_stand_ins.h"
#include "app/samples/sample_buttons.h"
#include "app/samples/sample_log.h"
#include "app/samples/sdk_test_scenes.h"
#include "bridge/native_host.h"
#include "platform/content/prefab.h"
#include "platform/native/java_bridge_desktop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/prefab_linker.h"
#include "platform/ui/ui_text.h"

namespace parlor {

void SamplePanel::Start() {
  if (gameObject()->Find("Back"))
    SampleButtons::Bind(*gameObject(), "Back", [] { SdkTestScenes::Open(SdkTestScenes::kMenu); });
  if (eng::GameObject* panel = toast.Get()) panel->SetActive(false);
  shownLines_ = ~std::uint64_t{0};
}

void SamplePanel::Update() {
  if (shownLines_ != SampleLog::Written()) {
    shownLines_ = SampleLog::Written();
    std::string text;
    for (const std::string& line : SampleLog::Lines()) text += (text.empty() ? "" : "\n") + line;
    if (eng::UiText* log = logText.Get()) log->SetText(text);
  }
  if (auto* desktop = dynamic_cast<eng::JavaBridgeDesktop*>(&NativeHost::Bridge()))
    for (const std::string& message : DesktopStandIns::TakeToasts(*desktop)) ShowToast(message);
  if (toastLeft_ > 0 && (toastLeft_ -= eng::Time::DeltaTime()) <= 0)
    if (eng::GameObject* panel = toast.Get()) panel->SetActive(false);
}

void SamplePanel::ShowToast(const std::string& text) {
  if (eng::UiText* label = toastText.Get()) label->SetText(text);
  if (eng::GameObject* panel = toast.Get()) panel->SetActive(true);
  toastLeft_ = kToastSeconds;
}

void SamplePanel::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("SamplePanel",
                                 [](eng::GameObject& node, eng::JsonFieldReader& json, eng::PrefabLinker& linker) {
                                   auto* view = node.AddComponent<SamplePanel>();
                                   if (json.Has("logText"))
                                     linker.Reference(&node, json, "logText", [view](eng::GameObject* g) {
                                       view->logText = g ? g->GetComponent<eng::UiText>() : nullptr;
                                     });
                                   if (json.Has("toast"))
                                     linker.Reference(&node, json, "toast", [view](eng::GameObject* g) {
                                       view->toast = g;
                                       view->toastText = g ? g->GetComponentInChildren<eng::UiText>(true) : nullptr;
                                     });
                                 });
}

}  // namespace parlor
