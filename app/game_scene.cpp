#include "app/game_scene.h"

#include "core/game_root.h"
#include "core/game_settings.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace parlor {

void BuildGameScene(eng::World&) {
  const GameSettings& settings = GameSettings::Current();
  eng::GameObject* rootObject = eng::GameObject::Create("GameRoot");
  // The switches are in place before the root wakes, so its first log lines follow them.
  rootObject->SetActive(false);
  GameRoot* root = rootObject->AddComponent<GameRoot>();
  root->environment = settings.environment;
  root->loadLocal = settings.loadLocal;
  rootObject->SetActive(true);
}

}  // namespace parlor
