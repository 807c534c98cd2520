#pragma once
#include <cstddef>
#include <string>

namespace parlor {

// What the screens ask of the stage: the character's entrance, the level's painting tool, the accessory
// steps, and clearing the stage between levels and on the way home.
class StageLink {
 public:
  // Whether the character's accessory steps have their tools.
  static bool AccessoryStepsReady();
  // Starts the current step (accessory steps).
  static void StartGame();
  // Whether a tool (one not on its way out) is under the stage's tool parent.
  static bool HasTool();
  // The object name of the character on the stage ("juese_03"), empty without one.
  static std::string CharacterName();
  // The character at rest behind the home page.
  static void ShowAtHome();
  // Shows the character at the start of the unlock sequence, her level base `localX` canvas pixels to the right (off
  // screen).
  static void ShowCharacter(float localX);
  // Slides the level base home (local x 0) over `seconds`.
  static void SlideCharacterIn(float seconds);
  // The backdrop behind her: a plain colour, a random one of the backdrops, or none.
  static void SetBackgroundColor(const char* hex);
  static void RandomBackground();
  static void CancelBackground();
  // The finish screen frames her (the view moves down over `seconds`), and lets go on closing; her
  // blinking stops while she is shown finished.
  static void FocusFinish(float seconds);
  static void UnfocusFinish(float seconds);
  // The banner ad, when the configuration shows banners.
  static void ShowBanner();
  // Creates the level's painting tool with the level's committed mix; false when the stage could not.
  static bool CreatePaintingTool();
  // The painting step's undo and clear: whether the tool takes strokes now, how many strokes it can take
  // back, taking back the latest, and starting the step afresh.
  static bool PaintingUnderWay();
  static std::size_t PaintUndoDepth();
  static bool UndoPaintStroke();
  static void ClearPaintStep();
  // The finish screen's next button: tools, outline, banner and the character's layers go.
  static void ClearStageForNextLevel();
  // The quit dialog's confirmation: the stage is cleared and the home page opens.
  static void OnBackToMain();
};

}  // namespace parlor
