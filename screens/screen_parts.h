#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/json_field_reader.h"
#include "platform/base/math.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_linker.h"
#include "platform/scene/tween_service.h"

namespace eng {
class Button;
class Toggle;
class UiImage;
class UiText;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace parlor {

// What the screens share: prefab registration of their node references, and null-safe reach into the
// nodes (a prefab that lost a node logs it once and the screen carries on without that part).
class ScreenParts {
 public:
  using Ref = eng::Handle<eng::GameObject>;
  template <class T>
  using Field = std::pair<const char*, Ref T::*>;

  // Lets prefabs name screen component T as `type`; each field is the path of a node, relative to the
  // screen's node. A field left out is a fault naming it, and the component is not made.
  template <class T>
  static void Register(const std::string& type, std::vector<Field<T>> fields,
                       std::function<void(T&, eng::JsonFieldReader&)> extra = {}) {
    eng::Prefab::RegisterComponent(
        type, [fields, extra](eng::GameObject& node, eng::JsonFieldReader& json, eng::PrefabLinker& linker) {
          bool complete = true;
          for (const auto& field : fields)
            if (!json.Has(field.first)) {
              json.AddFault(json.PathOf(field.first), "is missing: the screen needs the path of that node");
              complete = false;
            }
          if (!complete) return;
          T* screen = node.AddComponent<T>();
          for (const auto& [name, member] : fields)
            linker.Reference(&node, json, name,
                             [screen, member = member](eng::GameObject* g) { screen->*member = Ref(g); });
          if (extra) extra(*screen, json);
        });
  }

  static eng::Button* Button(const Ref& ref);
  static eng::Toggle* Toggle(const Ref& ref);
  static eng::UiImage* Image(const Ref& ref);
  static eng::UiText* Text(const Ref& ref);
  static eng::CanvasGroup* Group(const Ref& ref);
  static eng::RectTransform* Rect(const Ref& ref);

  // Adds a click action that also plays the tap sound; taps on a screen still sliding into place are
  // not taken.
  static void OnClick(const Ref& button, std::function<void()> action);
  static void SetActive(const Ref& ref, bool active);
  static bool IsActive(const Ref& ref);
  static void SetText(const Ref& ref, const std::string& text);
  // The text of `key` in the player's language.
  static std::string Localized(const std::string& key);
  static void SetScale(const Ref& ref, float scale);
  static void SetAnchored(const Ref& ref, eng::Vec2 position);
  static eng::Vec2 Anchored(const Ref& ref);

  // Tweens bound to the node: they end with it. Nothing (an empty tween) for a missing node.
  static eng::Tween ScaleTo(const Ref& ref, float scale, float seconds, eng::Ease ease = eng::Ease::Unset);
  static eng::Tween MoveTo(const Ref& ref, eng::Vec2 anchored, float seconds, eng::Ease ease = eng::Ease::Unset);
  static eng::Tween FadeTo(const Ref& ref, float alpha, float seconds);
  static eng::Tween FillTo(const Ref& ref, float amount, float seconds);
  // Kills every tween of the node.
  static void Kill(const Ref& ref);

  // Plays the effect "Sound/<name>" through the audio manager (which knows whether sound is on).
  static void PlaySound(const std::string& name);
};

}  // namespace parlor
