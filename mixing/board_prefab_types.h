#pragma once

namespace parlor {

// The mixing screen's components as prefab data names them: "MixColorUI" (the screen), "ToningScript"
// (the board, its elements given as paths from its node) and "BoardSurfaceImage" (the strokes' display).
class BoardPrefabTypes {
 public:
  static void Register();
};

}  // namespace parlor
