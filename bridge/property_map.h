#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace parlor {

// One analytics property value: a 32-bit integer, a 32-bit float, a boolean or a text.
using PropertyValue = std::variant<std::int32_t, float, bool, std::string>;

// Analytics properties in the order they were added, written as one JSON object text.
class PropertyMap {
 public:
  PropertyMap() = default;
  PropertyMap(std::initializer_list<std::pair<std::string, PropertyValue>> entries);

  // A key added again keeps its place and takes the new value.
  void Set(std::string key, PropertyValue value);
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, PropertyValue>>& Entries() const { return entries_; }

  // {"key":value,...}; floats in their shortest form (0.73f is written 0.73).
  std::string ToJson() const;
  // [value,...] for a list of values.
  static std::string ListToJson(const std::vector<PropertyValue>& values);

 private:
  std::vector<std::pair<std::string, PropertyValue>> entries_;
};

}  // namespace parlor
