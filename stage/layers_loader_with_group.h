#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace parlor {

// The grouped reading of a layered-drawing export: one group per skin other than "default".
class LayersLoaderWithGroup : public eng::Component {
 public:
  struct SpriteInfo {
    std::string name, path;
    eng::Rect rect;
  };
  struct Group {
    std::string name;
    // A slot with several attachments appears once per attachment, as the same record.
    std::vector<std::shared_ptr<SpriteInfo>> spritesInfo;
  };

  std::string psdJson;
  // Where the layers are placed when they are built.
  eng::Handle<eng::GameObject> psdParent;
  float basePixelWidth = 1536, basePixelHeight = 2268;

  static bool LoadTemplatePsdJson(const std::string& psdJsonText, std::vector<Group>& groupList, std::string& error);
  void BuildLayers() {}
};

}  // namespace parlor
