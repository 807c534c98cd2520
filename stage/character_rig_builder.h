#pragma once
#include <string>

#include "platform/base/handle.h"
#include "platform/scene/game_object.h"

namespace parlor {

// The objects that carry the character on the stage.
struct CharacterRig {
  eng::Handle<eng::GameObject> levelBase;      // moved and scaled to focus
  eng::Handle<eng::GameObject> level;          // named after the character
  eng::Handle<eng::GameObject> characterRoot;  // every layer lies under it
};

// Turns the character's layer list (layers.json: a canvas, and per layer its picture, place in canvas
// pixels, sorting order, first visibility and optional parent layer) into an object tree:
// level base -> character level -> character root -> layers. A layer whose parent is not a layer gets
// a group object of that name. The canvas centre is the root's origin; 100 canvas pixels make one unit.
class CharacterRigBuilder {
 public:
  static constexpr const char* kCharacterName = "juese_03";

  // The packed layer list of the character, under the assets folder.
  static std::string LayersPath();

  // Builds under `parent` (or as a new root). A missing or broken list gives an empty rig and an error;
  // a picture that cannot be read is logged and drawn as a placeholder.
  static CharacterRig Build(eng::GameObject* parent, const std::string& layersPath, std::string& error);
  // The prefab component "CharacterRig": builds the packed rig under its node, the character at
  // "offset" inside the level base and her root scaled by "rootScale", the base at its home rest
  // (scale "baseScale", inactive).
  static void RegisterPrefabType();
  static CharacterRig BuildFromText(eng::GameObject* parent, const std::string& layersText, const std::string& file,
                                    std::string& error);
};

}  // namespace parlor
