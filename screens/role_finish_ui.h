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
  // The stars the score earned, and the button that plays a low-scored level again.
  ScreenParts::Ref star1, star2, star3, btnRetry;
  std::string finishBGM = "finish";
  std::string photoLocalPath;

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void OnClickBtnNext();
  void OnClickBtnSet();
  // Plays the level again: it was not counted, so the same customer comes back.
  void OnClickBtnRetry();
  // Home from the finish: the level is counted already, so nothing is lost and no question is asked.
  void OnClickBtnHome();
  // The photo screen takes the finish panel's place until the capture ends.
  void OnClickBtnPhoto();
  void OnCaptureEnd(ArgTuplePtr msg);

  static void RegisterPrefabType();

 private:
  ViewMatchRate* Banner() const;
  // Shows the stars and the closing line the score earns; the level counts unless another try is offered.
  void ShowResult();
  // A level offered another try is counted only when the player moves on.
  void CountLevel();
  // The count-up's end: a burst over the stars (bigger for more of them), a chime and her happy reaction.
  void Celebrate();
};

}  // namespace parlor
