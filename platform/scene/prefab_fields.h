#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_field_reader.h"

namespace eng {

// The fields a component reads from prefab data: one table of (field name, member of its definition
// struct), the struct's member initialisers being the defaults. The same table reads the fields and
// lists them, so each field is named once.
template <class Def>
class PrefabFields {
 public:
  struct Field {
    std::string_view name;
    std::function<void(JsonFieldReader& fields, std::string_view name, Def& def)> read;
  };

  // A field read as JsonFieldReader reads its kind. An optional member stays empty unless the data
  // holds the field, and a member of the wrong kind keeps what it held.
  template <class T>
  static Field Member(std::string_view name, T Def::*member) {
    return {name,
            [member](JsonFieldReader& fields, std::string_view at, Def& def) { ReadInto(fields, at, def.*member); }};
  }
  // One of `choices` by its name; the member is set to the choice's position.
  template <class Enum, std::size_t N>
  static Field Choice(std::string_view name, Enum Def::*member, const char* const (&choices)[N]) {
    return {name, [member, &choices](JsonFieldReader& fields, std::string_view at, Def& def) {
              fields.ReadChoice(at, choices, def.*member);
            }};
  }

  PrefabFields(std::initializer_list<Field> fields) : fields_(fields) {}

  // The definition with every field the data holds read over the defaults, in the table's order.
  Def Read(JsonFieldReader& fields) const {
    Def def;
    for (const Field& field : fields_) field.read(fields, field.name, def);
    return def;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Field& field : fields_) names.emplace_back(field.name);
    return names;
  }

 private:
  template <class T>
  static void ReadInto(JsonFieldReader& fields, std::string_view name, T& member) {
    fields.Read(name, member);
  }
  template <class T>
  static void ReadInto(JsonFieldReader& fields, std::string_view name, std::optional<T>& member) {
    if (!fields.Has(name)) return;
    T value = member.value_or(T{});
    const std::size_t faults = fields.FaultCount();
    fields.Read(name, value);
    if (fields.FaultCount() == faults) member = std::move(value);
  }

  std::vector<Field> fields_;
};

}  // namespace eng
