#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/base/handle.h"
#include "platform/scene/game_object.h"

namespace eng {
class Button;
}

namespace parlor {

// Ties the buttons of a test scene's layout to its operations, and switches them on and off.
class SampleButtons {
 public:
  // The button at `path` under `scene` runs `action` when clicked, after noting on the scene's panel which
  // operation it is (the last part of the path); a missing one is an error of the layout, logged with its path.
  static eng::Button* Bind(eng::GameObject& scene, const std::string& path, std::function<void()> action);
  // Each button under the scene's "Buttons" node, named as the operation of `sample` it runs.
  template <class T>
  static void BindAll(T& sample, std::initializer_list<std::pair<const char*, void (T::*)()>> operations) {
    for (auto [name, operation] : operations)
      Bind(*sample.gameObject(), std::string("Buttons/") + name,
           [&sample, operation = operation] { (sample.*operation)(); });
  }
  static void SetEnabled(const eng::Handle<eng::GameObject>& button, bool enabled);
  static bool Enabled(const eng::Handle<eng::GameObject>& button);
};

}  // namespace parlor
