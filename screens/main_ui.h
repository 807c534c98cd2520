#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The overlay above the stage during a level: the step title, the next and previous step buttons, the
// way on to the accessories or to the level's end, and the settings and home buttons.
class MainUI : public eng::Cloneable<MainUI, BaseUI> {
 public:
  ScreenParts::Ref btnNextStep, btnLastStep, btnGoZhuangShi, btnGoFinishUI, btnSetting, btnHome, txtTitle, topViewTrans,
      bottomViewTrans;
  // Shown while a painting step takes strokes: take back the latest stroke, start the step afresh.
  ScreenParts::Ref btnUndo, btnClear;
  static inline eng::Handle<MainUI> Ins;
  static constexpr float kFlySeconds = 0.5f;
  // Once her face is painted she stands tall on the screen, down to about 440 above the bottom edge: the
  // way on then sits under her dress, above the banner ad's strip and the bottom margin.
  static constexpr float kPaintingDoneY = 270;

  bool isReturnTool() const { return true; }

  void OnInit() override;
  // With a first item true, the bars fly in.
  void OnOpen(ArgTuplePtr tuple) override;
  void FlyInto();
  // "Step {0}" with the stage's current step index + 1.
  void UpdateTitle();
  void OnClickBtnNextStep();
  void OnClicBtnLastStep();
  void OnClickGoZhuangShi();
  void OnClickGoFinish();
  void OnClickSettingBtn();
  void OnClickBackBtn();
  void OnClickUndoBtn();
  void OnClickClearBtn();

  // The step buttons as a step starts.
  void SetStepButtons(bool next, bool last, bool finish);
  // A painting step has ended: the way on to the accessories, or to the level's end.
  void ShowPaintingDone(bool accessoriesFollow);

  // The step title for a step index (0 reads "Step 1").
  static std::string TitleFor(int stepIndex);

  static void RegisterPrefabType();

 protected:
  void Update() override;

 private:
  // Where the finish button sits on the accessory steps, beside the next and previous buttons.
  float stepRowY_ = 0;
  eng::Vec2 topRest_, bottomRest_;
  bool restKnown_ = false;
};

}  // namespace parlor
