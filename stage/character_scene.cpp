#include "stage/character_scene.h"

#include "config/config_parser.h"
#include "platform/camera.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "stage/character_desc_model.h"
#include "stage/character_rig_builder.h"
#include "stage/target_layer.h"

namespace parlor {

void BuildCharacterScene(eng::World& world, int levelIndex) {
  (void)world;
  eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  // The whole 2200 px tall portrait with a small margin.
  camera->SetOrthographicSize(11.5f);
  camera->SetBackground({0.98f, 0.91f, 0.90f, 1});

  std::string error;
  CharacterRig rig = CharacterRigBuilder::Build(nullptr, CharacterRigBuilder::LayersPath(), error);
  if (!rig.characterRoot) return;
  ParseResult<CharacterDescModel> desc = CharacterDescModel::LoadPacked();
  if (!desc.Ok()) return;
  TargetLayer layers;
  layers.Bind(std::move(desc.value), rig.characterRoot);
  layers.InitTargetLayers();

  LevelConfigData level;
  std::optional<std::string> text = eng::FileSystem::ReadText(eng::FileSystem::AssetsDir() + "/Local/LevelConfig.json");
  auto levels = ConfigParser::ParseLevelConfig(text.value_or(""));
  if (!levels.Ok()) eng::Log::Error("character: " + levels.Message());
  if (auto it = levels.value.find(levelIndex); it != levels.value.end()) {
    level = it->second;
  } else if (auto first = levels.value.find(0); first != levels.value.end()) {
    eng::Log::Warning("character: no level " + std::to_string(levelIndex) + ", showing level 0");
    level = first->second;
  }
  layers.InitLayerShowState(level);
}

}  // namespace parlor
