#include "kit/empty_raycast.h"

#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"

namespace parlor {

void EmptyRaycast::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("EmptyRaycast", [](eng::GameObject& node, eng::JsonFieldReader&, eng::PrefabLinker&) {
    node.AddComponent<EmptyRaycast>();
  });
}

}  // namespace parlor
