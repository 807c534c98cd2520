#include "kit/scene_extension.h"

#include "kit/empty_raycast.h"
#include "kit/fun.h"
#include "kit/type_name.h"
#include "platform/ui/ui_image.h"

namespace parlor {
namespace {

constexpr eng::Vec3 kHidden{0, 0, 0};
constexpr eng::Vec3 kShown{1, 1, 1};

bool Present(const eng::GameObject* target, const char* operation) {
  if (!target) Fun::LogError(std::string(operation) + ": the target object is null");
  return target != nullptr;
}

}  // namespace

void SceneExtension::SetHide(eng::GameObject* target) {
  if (Present(target, "SetHide")) target->SetLocalScale(kHidden);
}

void SceneExtension::SetShow(eng::GameObject* target) {
  if (Present(target, "SetShow")) target->SetLocalScale(kShown);
}

void SceneExtension::SetShowState(eng::GameObject* target, bool state) {
  if (state) SetShow(target);
  else SetHide(target);
}

eng::GameObject* SceneExtension::FindBelow(eng::GameObject* target, std::string_view fullPath,
                                           const std::type_info& type) {
  if (!Present(target, "GetCom")) return nullptr;
  if (fullPath.empty()) return target;
  eng::GameObject* found = target->Find(fullPath);
  if (!found)
    Fun::LogError(target->Name() + " has no object at \"" + std::string(fullPath) + "\" to take its " +
                  TypeName::Short(type) + " from");
  return found;
}

void SceneExtension::LogMissing(const eng::GameObject& target, const std::type_info& type) {
  Fun::LogError(target.Name() + " not " + TypeName::Short(type) + " component!");
}

void SceneExtension::BindEvent(eng::Button* button, std::function<void()> action) {
  if (!button) {
    Fun::LogError("BindEvent button is null");
    return;
  }
  button->OnClickEvent().AddListener([action = std::move(action)] {
    if (action) action();
  });
}

void SceneExtension::BindEvent(eng::GameObject* target, std::function<void()> action) {
  if (!Present(target, "BindEvent")) return;
  eng::Button* button = target->GetComponent<eng::Button>();
  if (!button) {
    if (!target->GetComponent<eng::UiImage>() && !target->GetComponent<EmptyRaycast>())
      target->AddComponent<EmptyRaycast>();
    button = target->AddComponent<eng::Button>();
  }
  BindEvent(button, std::move(action));
}

}  // namespace parlor
