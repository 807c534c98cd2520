#include "bridge/property_map.h"
#include "platform/base/json.h"

#include <charconv>
#include <cmath>

namespace parlor {
namespace {

using eng::Json;

// Goes through the float's own shortest text so the double keeps the digits the game meant.
double FloatAsWritten(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double result = value;
  std::from_chars(text, written.ptr, result);
  return result;
}

Json ToJsonValue(const PropertyValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, float>) {
          return std::isfinite(v) ? Json(FloatAsWritten(v)) : Json(nullptr);
        } else {
          return Json(v);
        }
      },
      value);
}

std::string Dump(const Json& json) { return eng::DumpJson(json); }

}  // namespace

PropertyMap::PropertyMap(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
  for (const auto& [key, value] : entries) Set(key, value);
}

void PropertyMap::Set(std::string key, PropertyValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

std::string PropertyMap::ToJson() const {
  Json json = Json::object();
  for (const auto& [key, value] : entries_) json[key] = ToJsonValue(value);
  return Dump(json);
}

std::string PropertyMap::ListToJson(const std::vector<PropertyValue>& values) {
  Json json = Json::array();
  for (const PropertyValue& value : values) json.push_back(ToJsonValue(value));
  return Dump(json);
}

}  // namespace parlor
