#include "stage/layer_template_reader.h"

#include <charconv>
#include <cmath>

namespace parlor {
namespace {

using Json = LayerTemplateReader::Json;

// Each value as text, then as a decimal number (a number or a text holding one).
bool ReadNumber(const Json& attachment, const char* key, float& out, std::string& error) {
  auto it = attachment.find(key);
  if (it == attachment.end()) {
    error = std::string("attachment lacks \"") + key + "\"";
    return false;
  }
  std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  // Plain decimal only: no hexadecimal, no "nan" or "inf", nothing too large for a float.
  const char* last = text.data() + text.size();
  const auto [at, fault] = std::from_chars(text.data(), last, out, std::chars_format::general);
  if (text.empty() || fault != std::errc() || at != last || !std::isfinite(out)) {
    error = std::string("\"") + key + "\" is not a decimal number: " + text;
    return false;
  }
  return true;
}

}  // namespace

bool LayerTemplateReader::ReadRect(const Json& a, eng::Rect& r, std::string& error) {
  return ReadNumber(a, "x", r.x, error) && ReadNumber(a, "y", r.y, error) && ReadNumber(a, "width", r.w, error) &&
         ReadNumber(a, "height", r.h, error);
}

const LayerTemplateReader::Json* LayerTemplateReader::Skins(const Json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("skins") || !doc["skins"].is_object()) {
    error = "the layer template is not a JSON object with \"skins\"";
    return nullptr;
  }
  return &doc["skins"];
}

std::optional<LayerTemplateReader::Json> LayerTemplateReader::Parse(const std::string& text, std::string& error) {
  std::string why;
  std::optional<Json> doc = eng::ParseJson(text, &why);
  if (!doc) error = "the layer template is not JSON: " + why;
  return doc;
}

}  // namespace parlor
