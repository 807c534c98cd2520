#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "platform/rect.h"

namespace parlor {

// The pieces both layer loaders read from a layered-drawing export.
class LayerTemplateReader {
 public:
  using Json = nlohmann::ordered_json;
  // An attachment's x, y, width and height: numbers, or texts holding decimal numbers.
  static bool ReadRect(const Json& attachment, eng::Rect& rect, std::string& error);
  // The "skins" object of the document, or null with `error` set.
  static const Json* Skins(const Json& document, std::string& error);
};

}  // namespace parlor
