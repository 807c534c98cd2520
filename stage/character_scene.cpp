#include "stage/character_scene.h"

#include "data/config_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/services/file_system.h"
#include "platform/world2d/camera.h"
#include "stage/character_desc_model.h"
#include "stage/character_rig_builder.h"
#include "stage/target_layer.h"

namespace parlor {

namespace {

// The portrait frame in canvas pixels of the character's art (1600 x 2200, 100 px a unit): from just
// above the tallest headwear down past the shoulders, the width of her ears and earrings.
constexpr float kFrameTop = 100.f;
constexpr float kArtCanvasHeight = 2200.f;
constexpr float kFrameScreenPixelsPerArtPixel = 1.25f;

}  // namespace

std::optional<LevelConfigData> LoadPackedLevel(int levelIndex, std::string& error) {
  ConfigMgr& config = ConfigMgr::Ins();
  if (!config.LoadPackedLevelTable(error)) return std::nullopt;
  // Past the table's end the level is made from its number.
  const LevelConfigData* level = config.LevelRecord(levelIndex);
  if (!level) {
    error = "no level " + std::to_string(levelIndex) + " (levels 0 to " + std::to_string(config.LastLevel()) + ")";
    return std::nullopt;
  }
  return *level;
}

void BuildCharacterScene(eng::World& world, const LevelConfigData& level, CharacterLook look) {
  (void)world;
  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  const float unitsHigh = eng::Camera::kCanvasHeight / kFrameScreenPixelsPerArtPixel / 100.f;
  camera->SetOrthographicSize(unitsHigh / 2);
  // The art's top edge lies at +11 units; the frame's top sits kFrameTop pixels below it.
  cameraObject->SetLocalPosition({0, kArtCanvasHeight / 200.f - kFrameTop / 100.f - unitsHigh / 2, -10});
  camera->SetBackground({0.98f, 0.91f, 0.90f, 1});

  std::string error;
  CharacterRig rig = CharacterRigBuilder::Build(nullptr, CharacterRigBuilder::LayersPath(), error);
  if (!rig.characterRoot) return;
  ParseResult<CharacterDescModel> desc = CharacterDescModel::LoadPacked();
  if (!desc.Ok()) return;
  TargetLayer layers;
  layers.Bind(std::move(desc.value), rig.characterRoot);
  layers.InitTargetLayers();
  if (!layers.InitLayerShowState(level)) return;
  look.Apply(layers, level);
}

}  // namespace parlor
