#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/arg_tuple.h"
#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"
#include "platform/ui/ui_image.h"
#include "platform/world2d/camera.h"
#include "stage/character_desc_model.h"
#include "stage/stage_screens.h"
#include "stage/target_layer.h"

namespace parlor {

class LevelConfigData;
class ToolBase;

// The stage: owns the character on screen, her description and resolved layers and the parent of the
// makeup tools; the level under way (its step and score) is the play's. The camera never moves; focusing
// moves and scales the level base that carries the character.
class CanvasController : public YaSingleMono<CanvasController> {
 public:
  // Scene references.
  eng::Handle<eng::Camera> uiCamera, captureCamera, mainCamera;
  eng::Handle<eng::GameObject> toolParent, dotLineRect, uiCanvas, RayMask;
  CharacterDescModel charDescModel;
  TargetLayer globalLayer;
  eng::Handle<eng::GameObject> curCharacterT, curLevel, curLevelBase, curSquareMask, curSquare;
  // The mixing board turns this camera off on confirm, and nothing turns it on again.
  eng::Handle<eng::Camera> mCamera;
  eng::Handle<eng::GameObject> mPoint;
  eng::Handle<eng::UiImage> mTutorial;

  std::vector<std::string> allPermissionArray{"android.permission.READ_PHONE_STATE"};
  // Asks the device whether a permission is granted; without an answer none is.
  std::function<bool(const std::string&)> checkPermission;

  // The level base's rest scale on the home page, and its rest states' place.
  static constexpr float kHomeScale = 0.7f;

  std::string curCharacterName() const;

  void InitController();
  void InitSound();
  void ShowCharacter();
  void StartGame();
  void ResetCamera(float scale, std::function<void()> callback, float duration, eng::Vec3 pos);
  bool IsHaveNoPermission(int nidx) const;
  void OnBackToMain();
  void SetCharUnlocked(const std::string& charName);

  // The finish screen's next button: the home rest state, the layers, the tools, the outline and the
  // banner go, as when leaving for the home page; the finish screen then opens the loading screen.
  void ClearStageForNextLevel();

  // Creates the level's painting tool ("Tool/" + the level's Type) under the tool parent and starts it
  // with the level's committed mix, as the unlock screen does when it closes. Null, logged, when the
  // level or its template is missing.
  ToolBase* CreatePaintingTool();
  // The painting tool of the step under way; empty once it has left.
  eng::Handle<ToolBase> paintingTool;
  // Called by a painting tool that has finished: the main screen offers the accessories or the finish.
  void OnPaintingDone();

  // The record of the level being played (the level under way's).
  const LevelConfigData* CurLevelRecord() const;

  // Focus moves of the level base. A new move stops the previous move, a new zoom the previous zoom,
  // so two moves never fight over the base.
  eng::Tween MoveLevelBase(eng::Vec3 worldPos, float duration);
  eng::Tween ScaleLevelBase(float scale, float duration);
  // Stops every tween of the level base and puts it at rest.
  void SetLevelBaseRest(float scale, eng::Vec3 worldPos, bool active);

  // How the stage reaches the screens; the game installs its screens.
  void SetScreens(std::shared_ptr<StageScreens> screens) { screens_ = std::move(screens); }
  StageScreens& Screens();

  static void RegisterPrefabType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<StageScreens> screens_;
  eng::Tween baseMove_, baseScale_;
};

}  // namespace parlor
