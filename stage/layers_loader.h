#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace parlor {

// Reads the layer rectangles of a layered-drawing export ("skins" → slots → attachments with x, y, width,
// height): the flat set of the "default" skin. Tooling for preparing rigs; no game flow calls it.
class LayersLoader : public eng::Component {
 public:
  std::string psdJson;
  // Where the layers are placed when they are built.
  eng::Handle<eng::GameObject> psdParent;
  // Leaves out attachments whose name contains "child". False with `error` set when the text cannot be read
  // (not an object, no "skins" or "default", a missing or non-decimal number, a repeated name).
  static bool LoadTemplatePsdJson(const std::string& psdJsonText, float& basePixelWidth, float& basePixelHeight,
                                  std::map<std::string, eng::Rect>& rectDictionary, std::string& error);
  void BuildLayers() {}
};

}  // namespace parlor
