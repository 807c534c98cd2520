#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace parlor {

// Wiring helpers of the screens: hide and show by scale, components by path, click actions.
// A null target is logged and left alone.
class SceneExtension {
 public:
  // Scale (0, 0, 0): the object stays active and keeps running, it only has no size.
  static void SetHide(eng::GameObject* target);
  static void SetShow(eng::GameObject* target);
  static void SetShowState(eng::GameObject* target, bool state);

  // The T on `target`, or with a path on the object found below it by that "/"-separated path. A path
  // that leads nowhere, or an object there without T, is logged and gives null.
  template <class T>
  static T* GetCom(eng::GameObject* target, std::string_view fullPath = {});

  // Adds a click listener that calls `action` (when it is set); each call adds one more.
  static void BindEvent(eng::Button* button, std::function<void()> action);
  // Makes `target` clickable first: a button, and an EmptyRaycast when it shows no image.
  static void BindEvent(eng::GameObject* target, std::function<void()> action);

 private:
  static eng::GameObject* FindBelow(eng::GameObject* target, std::string_view fullPath, const std::type_info& type);
  static void LogMissing(const eng::GameObject& target, const std::type_info& type);
};

template <class T>
T* SceneExtension::GetCom(eng::GameObject* target, std::string_view fullPath) {
  eng::GameObject* holder = FindBelow(target, fullPath, typeid(T));
  if (!holder) return nullptr;
  T* component = holder->GetComponent<T>();
  if (!component && !fullPath.empty()) LogMissing(*target, typeid(T));
  return component;
}

}  // namespace parlor
