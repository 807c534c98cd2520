#pragma once
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "stage/desc_names.h"

namespace eng {
class SpriteRenderer;
}

namespace parlor {

class CharacterDescModel;
class LevelConfigData;
class TargetLayer;

// When a role of the character's layers gets its layer, and what the start of a level does with it.
enum class LayerGroup {
  Start,           // resolved once at start-up
  ShownAtLevel,    // resolved once; shown at the start of every level (the bare mouth)
  Paint,           // resolved once; hidden at the start of every level until a tool shows it
  StartList,       // a variant list resolved once
  Accessory,       // a variant list resolved once; hidden at every level start, a preset worn on levels
                   // without the accessory stage
  Level,           // chosen by the level record; the previous choice hidden, the new one shown
  LipstickLevel,   // the same, on lipstick levels only (the eyes wear a preset eyeshadow)
  EyeshadowLevel,  // the same, on every other level (the lips wear a preset lipstick)
};

// One role of TargetLayer: the member that holds its layer (or list), the description member that
// names it, and its group. TargetLayer::Roles() lists them all.
struct LayerRole {
  using TextOf = const std::string& (*)(const CharacterDescModel&);
  using ListOf = const DescNameList& (*)(const CharacterDescModel&);

  const char* role;
  LayerGroup group;
  // Exactly one of these two.
  eng::Handle<eng::SpriteRenderer> TargetLayer::*layer = nullptr;
  std::vector<eng::Handle<eng::SpriteRenderer>> TargetLayer::*list = nullptr;
  // Start and ShownAtLevel and Paint roles: the layer's name in the description.
  TextOf text = nullptr;
  // Lists and level roles: the description's list of variants.
  ListOf names = nullptr;
  // Level roles: the record's variant index, and what the variant is called in faults.
  int LevelConfigData::*index = nullptr;
  const char* what = nullptr;
  // Accessory lists: the character's own layer a preset takes off (hair, clothes), or none.
  eng::Handle<eng::SpriteRenderer> TargetLayer::*own = nullptr;
};

}  // namespace parlor
