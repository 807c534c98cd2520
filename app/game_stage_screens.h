#pragma once
#include "stage/stage_screens.h"

namespace parlor {

// The game's screens answering the stage: through the screen manager, by screen type.
class GameStageScreens : public StageScreens {
 public:
  void OpenStartScreens() override;
  void OpenHomePage() override;
  void CloseToolSelectPanel() override;
  void OpenToolSelectPanel(const std::vector<std::string>& variants, const std::string& toolName,
                           std::function<void(int)> onSelect) override;
  void OpenMainForStep(int stepIndex, bool btnNextStep, bool btnLastStep, bool btnGoFinishUI) override;
  void ShowPaintingDoneButton(bool btnGoZhuangShi) override;
  void OpenStepsDescription(const std::string& text) override;
  void OpenGuidePanel(const std::string& kind) override;
  void CloseGuidePanel() override;
  bool GuidePanelOpen() const override;
};

}  // namespace parlor
