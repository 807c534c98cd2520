/*
 * Flattens the "default" skin of an export into one map from attachment name to rectangle.
 */
#include "stage/layers_loader.h"

#include "stage/layer_template_reader.h"

namespace parlor {

using Json = LayerTemplateReader::Json;

bool LayersLoader::LoadTemplatePsdJson(const std::string& text, float& basePixelWidth, float& basePixelHeight,
                                       std::map<std::string, eng::Rect>& rects, std::string& error) {
  // These sizes are constants, not read from the document, and are set even when the call then
  // fails.
  basePixelWidth = 1440;
  basePixelHeight = 2800;
  rects.clear();
  std::optional<Json> doc = LayerTemplateReader::Parse(text, error);
  if (!doc) return false;
  const Json* skins = LayerTemplateReader::Skins(*doc, error);
  if (!skins) return false;
  if (!skins->contains("default") || !(*skins)["default"].is_object()) {
    error = "the layer template has no \"default\" skin";
    return false;
  }
  for (const auto& [slot, attachments] : (*skins)["default"].items()) {
    if (!attachments.is_object()) continue;
    for (const auto& [name, a] : attachments.items()) {
      // Tested before ReadRect, so a "child" attachment may lack valid numbers without failing the
      // load.
      if (name.find("child") != std::string::npos) continue;
      eng::Rect r;
      if (!LayerTemplateReader::ReadRect(a, r, error)) {
        error = "attachment \"" + name + "\": " + error;
        return false;
      }
      // The map spans all slots, so a name must be unique across the whole skin. On failure, rects
      // keeps what was read before the fault.
      if (!rects.emplace(name, r).second) {
        error = "attachment \"" + name + "\" appears twice";
        return false;
      }
    }
  }
  return true;
}

}  // namespace parlor
