#pragma once
#include <string>

#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The layer of floating tips over everything, shown from game start. Each tip is a pooled object.
class TipsMgrUI : public eng::Cloneable<TipsMgrUI, BaseUI> {
 public:
  static inline eng::Handle<TipsMgrUI> Ins;
  static constexpr const char* kPoolKey = "Tip";
  std::string tipPrefab = "Screens/Tip";

  // Stays shown: the tips layer skips the base set-up.
  void OnInit() override;
  void ShowTip(const std::string& msg);

  static void RegisterPrefabType();
};

// One floating tip: it fades in while it rises, waits, fades out and goes back to the pool. It keeps
// low, between the bottom ad and the finish screen's Next button, so it never crosses her face.
class Tip : public eng::Cloneable<Tip> {
 public:
  static constexpr float hidePosY = 278;
  static constexpr float AnimDuration = 2.5f;
  static constexpr eng::Vec2 startPoint{0, 272};
  static constexpr float kFadeSeconds = 0.5f, kWaitSeconds = 0.5f;
  ScreenParts::Ref txt, rectTrans, canvasGroup;

  void OnInit(const std::string& msg);

  static void RegisterPrefabType();
};

}  // namespace parlor
