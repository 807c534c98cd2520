#pragma once
#include <string>

#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

class ViewMatchRate;

// The level's end: the level is counted, a closing line and the match rate show, and the next button
// clears the stage and leads through the loading screen to the next customer.
class RoleFinishUI : public eng::Cloneable<RoleFinishUI, BaseUI> {
 public:
  static constexpr float AnimDuration = 0.5f;
  static constexpr eng::Vec2 startPos{0, -200};
  static constexpr eng::Vec2 kGonePos{2200, 0};

  ScreenParts::Ref rectTransform, btnNext, btnSet, btnHome, btnPhoto, txtInfo, viewMatchRate;
  std::string finishBGM = "finish";
  std::string photoLocalPath;

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void OnClickBtnNext();
  void OnClickBtnSet();
  // Home from the finish: the level is counted already, so nothing is lost and no question is asked.
  void OnClickBtnHome();
  // The photo screen takes the finish panel's place until the capture ends.
  void OnClickBtnPhoto();
  void OnCaptureEnd(ArgTuplePtr msg);

  static void RegisterPrefabType();

 private:
  ViewMatchRate* Banner() const;
};

}  // namespace parlor
