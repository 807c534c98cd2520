#pragma once

namespace eng {
class GameObject;
class JsonFieldReader;
class PrefabLinker;
}  // namespace eng

namespace parlor {

class ToningScript;

// The mixing screen's components as prefab data names them: "MixColorUI" (the screen), "ToningScript"
// (the board, its elements given as paths from its node) and "BoardSurfaceImage" (the strokes' display).
class BoardPrefabTypes {
 public:
  static void Register();

 private:
  // Ties every named element of the board to its node.
  static void BindElements(ToningScript& board, eng::GameObject& node, eng::JsonFieldReader& fields,
                           eng::PrefabLinker& linker);
};

}  // namespace parlor
