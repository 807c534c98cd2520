#pragma once
#include <cstdint>
#include <string>

#include "platform/base/handle.h"
#include "platform/scene/component.h"

namespace eng {
class GameObject;
class UiText;
}  // namespace eng

namespace parlor {

// What every test scene has: its latest log lines, the toasts the device utilities were asked for (the
// phone shows its own; on the desktop they show here for a few seconds) and the way back to the menu
// (the "Back" button, when the layout has one).
class SamplePanel : public eng::Component {
 public:
  static constexpr float kToastSeconds = 2.5f;
  eng::Handle<eng::UiText> logText, toastText;
  eng::Handle<eng::GameObject> toast;

  static void RegisterPrefabType();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowToast(const std::string& text);
  std::uint64_t shownLines_ = 0;
  float toastLeft_ = 0;
};

}  // namespace parlor
