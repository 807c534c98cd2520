#pragma once
#include <functional>
#include <string>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace parlor {

// The debug overlay outside Production: a button "1" near the top-left corner of the screen that logs
// the local position of the stage's current level base. In Production nothing is shown.
class GUITestMgr : public eng::Component {
 public:
  // Screen pixels from the top-left corner.
  static constexpr float kButtonX = 50, kButtonY = 50, kButtonWidth = 400, kButtonHeight = 100;
  static constexpr int kSortingOrder = 32000;

  // Where the current level base sits, filled in by the stage; the origin while nothing fills it.
  static inline std::function<eng::Vec3()> curLevelBasePosition;

  // The button's text size for a screen of that width.
  static int FontSize(int screenWidth) { return screenWidth / 20; }
  // "(x, y, z)" with one decimal each.
  static std::string FormatPosition(eng::Vec3 position);
  // What the button does: logs the level base's local position, whatever the environment.
  void OnClickButton();
  eng::GameObject* Overlay() const { return overlay_.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void BuildOverlay();

  eng::Handle<eng::GameObject> overlay_;
};

}  // namespace parlor
