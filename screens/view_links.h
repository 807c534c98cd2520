#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace parlor {

// What the screens ask of the other views (the stage and the mixing board), which they do not include:
// the character's entrance, the level's painting tool, the accessory steps, the board, the photo's
// capture, and clearing the stage between levels and on the way home. The app installs the answers;
// without them every request does nothing.
class ViewLinks {
 public:
  using CaptureDone = std::function<void(const eng::TexturePtr& picture)>;

  virtual ~ViewLinks() = default;

  // The installed links (no-ops until the app installs its own).
  static ViewLinks& Current();
  static void Install(std::shared_ptr<ViewLinks> links);

  // Whether the character's accessory steps have their tools.
  virtual bool AccessoryStepsReady() { return false; }
  // Starts the current step (accessory steps).
  virtual void StartGame() {}
  // Whether a tool (one not on its way out) is under the stage's tool parent.
  virtual bool HasTool() { return false; }
  // The object name of the character on the stage ("juese_03"), empty without one.
  virtual std::string CharacterName() { return {}; }
  // The character at rest behind the home page.
  virtual void ShowAtHome() {}
  // Shows the character at the start of the unlock sequence, her level base `localX` canvas pixels to the
  // right (off screen).
  virtual void ShowCharacter(float localX) { (void)localX; }
  // Slides the level base home (local x 0) over `seconds`.
  virtual void SlideCharacterIn(float seconds) { (void)seconds; }
  // The backdrop behind her: a plain colour, a random one of the backdrops, or none.
  virtual void SetBackgroundColor(const char* hex) { (void)hex; }
  virtual void RandomBackground() {}
  virtual void CancelBackground() {}
  // The finish screen frames her (the view moves down over `seconds`), and lets go on closing.
  virtual void FocusFinish(float seconds) { (void)seconds; }
  virtual void UnfocusFinish(float seconds) { (void)seconds; }
  // She stops blinking, with her eyes open.
  virtual void StopWink() {}
  // Her happy reaction: a blink and a little bounce.
  virtual void Cheer() {}
  // Creates the level's painting tool with the level's committed mix; false when the stage could not.
  virtual bool CreatePaintingTool() { return false; }
  // The painting step's undo and clear: whether the tool takes strokes now, how many strokes it can take
  // back, taking back the latest, and starting the step afresh.
  virtual bool PaintingUnderWay() { return false; }
  virtual std::size_t PaintUndoDepth() { return 0; }
  virtual bool UndoPaintStroke() { return false; }
  virtual void ClearPaintStep() {}
  // The finish screen's next button: tools, outline, banner and the character's layers go.
  virtual void ClearStageForNextLevel() {}
  // The quit dialog's confirmation: the stage is cleared and the home page opens.
  virtual void OnBackToMain() {}
  // Whether touches reach the painting tools; the settings screen and the quit dialog hold them off.
  virtual bool StageTakesTouches() { return true; }
  virtual void SetStageTakesTouches(bool open) { (void)open; }
  // The photo: the stage camera's next image, `width` x `height` pixels, goes to `done`; false when it
  // cannot be taken.
  virtual bool CapturePhoto(int width, int height, CaptureDone done) {
    (void)width, (void)height, (void)done;
    return false;
  }
  // Her face as the stage shows her on level `level` (a square picture) goes to `done`, at once when it is
  // kept already; false when it cannot be taken.
  virtual bool CaptureFace(int level, CaptureDone done) {
    (void)level, (void)done;
    return false;
  }
  // The mixing board: opening it, and whether it is up.
  virtual void OpenBoard() {}
  virtual bool BoardOpen() { return false; }
};

}  // namespace parlor
