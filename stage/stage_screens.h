#pragma once
#include <functional>
#include <string>
#include <vector>

namespace parlor {

// What the stage asks of the screens (which are built on the stage, so the stage reaches them through
// this). The game installs its screens' answers; without one every request does nothing.
class StageScreens {
 public:
  virtual ~StageScreens() = default;

  // Start-up: the main screen, the home page and the tips layer, in that order.
  virtual void OpenStartScreens() {}
  virtual void OpenHomePage() {}
  virtual void CloseToolSelectPanel() {}
  // The row of accessory cards for a tool (one card per variant name); each tapped card's index goes
  // to `onSelect`.
  virtual void OpenToolSelectPanel(const std::vector<std::string>& variants, const std::string& toolName,
                                   std::function<void(int)> onSelect) {
    (void)variants, (void)toolName, (void)onSelect;
  }
  // The main screen opened for accessory step `stepIndex` (title "Step {stepIndex + 1}") with its three
  // step buttons shown or hidden.
  virtual void OpenMainForStep(int stepIndex, bool btnNextStep, bool btnLastStep, bool btnGoFinishUI) {
    (void)stepIndex, (void)btnNextStep, (void)btnLastStep, (void)btnGoFinishUI;
  }
  // A painting step has ended: the main screen shows btnGoZhuangShi (accessories follow) or btnGoFinishUI.
  virtual void ShowPaintingDoneButton(bool btnGoZhuangShi) { (void)btnGoZhuangShi; }
  // The step description banner with this text.
  virtual void OpenStepsDescription(const std::string& text) { (void)text; }
  // The how-to-paint guide for "YanYing" or "KouHong", and its closing.
  virtual void OpenGuidePanel(const std::string& kind) { (void)kind; }
  virtual void CloseGuidePanel() {}
  virtual bool GuidePanelOpen() const { return false; }
};

}  // namespace parlor
