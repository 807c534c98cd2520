/*
 * Implements the tagged value that carries arguments and results across the bridge. The readers do
 * not convert: a kind the value does not hold reads as false, 0, an empty text or the null handle,
 * except that AsLong also takes an int. A caller that must tell a real 0 from a wrong kind has to
 * ask Type() first.
 */
#include "platform/native/java_bridge.h"

#include <cstdio>

namespace eng {

JavaValue JavaValue::EmptyOf(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return {};
    case JavaType::Bool:
      return false;
    case JavaType::Int:
      return std::int32_t{0};
    case JavaType::Long:
      // The width picks the constructor and so the kind; a plain 0 would come back as Int.
      return std::int64_t{0};
    case JavaType::Double:
      return 0.0;
    case JavaType::String:
      return std::string();
    case JavaType::Object:
      return JavaObject{};
  }
  return {};
}

JavaType JavaValue::Type() const {
  // The order must follow the alternatives of value_: index 2 holds std::int32_t and so maps to
  // Int.
  static constexpr JavaType kByIndex[] = {JavaType::Void,   JavaType::Bool,   JavaType::Int,   JavaType::Long,
                                          JavaType::Double, JavaType::String, JavaType::Object};
  return kByIndex[value_.index()];
}

bool JavaValue::AsBool() const {
  const bool* value = std::get_if<bool>(&value_);
  return value && *value;
}

std::int32_t JavaValue::AsInt() const {
  const std::int32_t* value = std::get_if<std::int32_t>(&value_);
  return value ? *value : 0;
}

std::int64_t JavaValue::AsLong() const {
  if (const std::int64_t* value = std::get_if<std::int64_t>(&value_)) return *value;
  return AsInt();
}

double JavaValue::AsDouble() const {
  const double* value = std::get_if<double>(&value_);
  return value ? *value : 0.0;
}

std::string JavaValue::AsString() const {
  const std::string* value = std::get_if<std::string>(&value_);
  return value ? *value : std::string();
}

JavaObject JavaValue::AsObject() const {
  const JavaObject* value = std::get_if<JavaObject>(&value_);
  return value ? *value : JavaObject{};
}

std::string JavaValue::Describe() const {
  switch (Type()) {
    case JavaType::Void:
      return "void";
    case JavaType::Bool:
      return AsBool() ? "true" : "false";
    case JavaType::Int:
      return std::to_string(AsInt());
    case JavaType::Long:
      return std::to_string(AsLong()) + "L";
    case JavaType::Double: {
      char text[32];
      // Six significant digits are kept, so 3.14159265 is shown as 3.14159.
      std::snprintf(text, sizeof text, "%g", AsDouble());
      return text;
    }
    case JavaType::String:
      return "\"" + AsString() + "\"";
    case JavaType::Object:
      return AsObject() ? "object#" + std::to_string(AsObject().id) : "null";
  }
  return {};
}

}  // namespace eng
