#pragma once
#include <optional>
#include <string>

#include "app/scene_registry.h"
#include "kit/arg_tuple.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace parlor {

// The "mix" scene: the game scene that, once started, opens the colour mixing screen for level N
// instead of the home page; a commit logs the three items the screen hands on (mixed colour, shading
// colour, percentage) and ends the run. The stored progress is not touched.
class MixSceneDirector : public eng::Component {
 public:
  int levelIndex = 0;

  // Nothing, with an error naming the level, when the packed level table has no such level.
  static std::optional<SceneRegistry::Builder> MakeBuilder(int level, std::string& error);
  // The log line of a commit: "mix: committed colour (r, g, b, a) = R,G,B; shading ...; progress P".
  static std::string DescribeCommit(const ArgTuplePtr& mix);

 protected:
  void Start() override;

 private:
  eng::Routine Play();
};

}  // namespace parlor
