#pragma once
#include <optional>
#include <string>

#include "platform/base/json.h"
#include "platform/base/rect.h"

namespace parlor {

// The pieces both layer loaders read from a layered-drawing export.
class LayerTemplateReader {
 public:
  using Json = eng::Json;
  // The document, or nothing with `error` naming where the text breaks.
  static std::optional<Json> Parse(const std::string& text, std::string& error);
  // An attachment's x, y, width and height: numbers, or texts holding decimal numbers.
  static bool ReadRect(const Json& attachment, eng::Rect& rect, std::string& error);
  // The "skins" object of the document, or null with `error` set.
  static const Json* Skins(const Json& document, std::string& error);
};

}  // namespace parlor
