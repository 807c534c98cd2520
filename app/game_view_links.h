#pragma once
#include "screens/view_links.h"
#include "stage/face_capture.h"

namespace parlor {

// The screens' requests answered by the game's stage (CanvasController, its tools and backdrops) and its
// mixing board (MixColorUI, through the screen manager).
class GameViewLinks : public ViewLinks {
 public:
  bool AccessoryStepsReady() override;
  void StartGame() override;
  bool HasTool() override;
  std::string CharacterName() override;
  void ShowAtHome() override;
  void ShowCharacter(float localX) override;
  void SlideCharacterIn(float seconds) override;
  void SetBackgroundColor(const char* hex) override;
  void RandomBackground() override;
  void CancelBackground() override;
  void FocusFinish(float seconds) override;
  void UnfocusFinish(float seconds) override;
  void StopWink() override;
  void Cheer() override;
  bool CreatePaintingTool() override;
  bool PaintingUnderWay() override;
  std::size_t PaintUndoDepth() override;
  bool UndoPaintStroke() override;
  void ClearPaintStep() override;
  void ClearStageForNextLevel() override;
  void OnBackToMain() override;
  bool StageTakesTouches() override;
  void SetStageTakesTouches(bool open) override;
  bool CapturePhoto(int width, int height, CaptureDone done) override;
  bool CaptureFace(int level, CaptureDone done) override;
  void OpenBoard() override;
  bool BoardOpen() override;

 private:
  FaceCapture faces_;
};

}  // namespace parlor
