#pragma once
#include <string>
#include <vector>

#include "stage/character_desc_model.h"
#include "stage/target_layer.h"
#include "stage/tool_base.h"

namespace parlor {

// One accessory category: where its variant names and layers live, the character's own layer it
// replaces (hair and clothes), the banner text and the prefix of its saved choice.
struct AccessoryCategory {
  const char* toolName;
  DescNameList CharacterDescModel::*variants;
  LayerList TargetLayer::*layers;
  LayerRef TargetLayer::*ownLayer;  // null when the category has none
  const char* descriptionKey;
  const char* prefix;
};

// An accessory step: a row of cards, one per variant; tapping a card puts the variant on, tapping the
// worn card takes it off. The category comes from the tool object's name.
class ZhuangShiTool : public ToolBase {
 public:
  std::vector<std::string> toolNames;
  std::vector<LayerRef> OpenedSprites;

  // The category of a tool name, or null for a name outside the table.
  static const AccessoryCategory* CategoryOf(const std::string& toolName);

  void InitTool(ArgTuplePtr tuple) override;
  void InitObjSprite();
  void OnSelectCallback(int index);
  void ObjectsDeActive();

 private:
  std::string CharacterRoot() const;
};

}  // namespace parlor
