#include "app/samples/sample_buttons.h"

#include "app/samples/sample_log.h"
#include "platform/ui/button.h"
#include "platform/ui/selectable.h"

namespace parlor {

eng::Button* SampleButtons::Bind(eng::GameObject& scene, const std::string& path, std::function<void()> action) {
  eng::GameObject* node = scene.Find(path);
  eng::Button* button = node ? node->GetComponent<eng::Button>() : nullptr;
  if (!button) {
    SampleLog::Error(scene.Name() + ": the layout has no button \"" + path + "\"");
    return nullptr;
  }
  const std::string operation = path.substr(path.rfind('/') + 1);
  button->OnClickEvent().AddListener([operation, action = std::move(action)] {
    SampleLog::Note("> " + operation);
    action();
  });
  return button;
}

void SampleButtons::SetEnabled(const eng::Handle<eng::GameObject>& button, bool enabled) {
  if (eng::GameObject* node = button.Get())
    if (auto* control = node->GetComponent<eng::Selectable>()) control->SetInteractable(enabled);
}

bool SampleButtons::Enabled(const eng::Handle<eng::GameObject>& button) {
  eng::GameObject* node = button.Get();
  auto* control = node ? node->GetComponent<eng::Selectable>() : nullptr;
  return control && control->Interactable();
}

}  // namespace parlor
