#pragma once
#include <optional>
#include <string>

#include "app/scene_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace parlor {

// The "paint" scene: the game scene that, once started, plays level N's painting step the way the
// unlock screen starts it (the character slides in, the background turns pastel, the level's painting
// tool arrives with the level's target and shading colours and a mix of 100), without touching the
// stored progress.
class PaintSceneDirector : public eng::Component {
 public:
  int levelIndex = 0;

  // Nothing, with an error naming the level, when the packed level table has no such level.
  static std::optional<SceneRegistry::Builder> MakeBuilder(int level, std::string& error);

 protected:
  void Start() override;

 private:
  eng::Routine Play();
};

}  // namespace parlor
