#pragma once
#include <string_view>

namespace parlor {

// Whether a touch may act on the makeup stage. The settings screen and the quit dialog close the
// gate while they are open; the painting tools read it every frame.
class StageInputGate {
 public:
  static inline bool GetMouseButtonOnUse = true;

  // True when the current touch may act on the stage: it hits no screen element, or none of the stage
  // controls' names (despite the name, which the settings screen keeps).
  static bool IsPointerOverUIObject();
  // Whether a hit element of that name keeps the touch off the stage.
  static bool BlocksStage(std::string_view objectName);
};

}  // namespace parlor
