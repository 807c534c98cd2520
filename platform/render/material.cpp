/*
 * Keeps a material's properties as a flat list of names and typed values. The setters go through
 * Put and the getters through Find, both scanning the list by name, so a name is held once and its
 * last value wins. A getter falls back to its default when the name is missing or holds a type it
 * can't convert.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace eng {

Material::Material(ShaderKind kind, std::string name) : kind_(kind), name_(std::move(name)) {
  // The defaults the shaders start with, so a fresh material draws plainly.
  SetColor("_Color", Color::White());
  // An unset float reads as 0, which would multiply the picture's alpha away, so these two kinds
  // need an explicit 1.
  if (kind == ShaderKind::Brush || kind == ShaderKind::Pen) SetFloat("_Alpha", 1.f);
  if (kind == ShaderKind::MaskReveal) SetInt("_MaskReverse", 0);
}

// The pointer goes into the vector, so it holds only until a property is added or cleared.
const Material::Value* Material::Find(std::string_view property) const {
  auto it = std::find_if(properties_.begin(), properties_.end(), [&](const Property& p) { return p.name == property; });
  return it == properties_.end() ? nullptr : &it->value;
}

void Material::Put(std::string_view property, Value value) {
  auto it = std::find_if(properties_.begin(), properties_.end(), [&](const Property& p) { return p.name == property; });
  if (it == properties_.end()) properties_.push_back({std::string(property), std::move(value)});
  else it->value = std::move(value);
}

void Material::SetColor(std::string_view property, Color value) { Put(property, value); }
void Material::SetFloat(std::string_view property, float value) { Put(property, value); }
void Material::SetInt(std::string_view property, int value) { Put(property, value); }
void Material::SetTexture(std::string_view property, TexturePtr value) { Put(property, std::move(value)); }

Color Material::GetColor(std::string_view property) const {
  const Value* v = Find(property);
  return v && std::holds_alternative<Color>(*v) ? std::get<Color>(*v) : Color::White();
}

float Material::GetFloat(std::string_view property) const {
  const Value* v = Find(property);
  if (!v) return 0.f;
  if (std::holds_alternative<float>(*v)) return std::get<float>(*v);
  if (std::holds_alternative<int>(*v)) return static_cast<float>(std::get<int>(*v));
  return 0.f;
}

int Material::GetInt(std::string_view property) const {
  const Value* v = Find(property);
  if (!v) return 0;
  if (std::holds_alternative<int>(*v)) return std::get<int>(*v);
  // The cast drops the fraction, so 2.9 reads as 2.
  if (std::holds_alternative<float>(*v)) return static_cast<int>(std::get<float>(*v));
  return 0;
}

TexturePtr Material::GetTexture(std::string_view property) const {
  const Value* v = Find(property);
  return v && std::holds_alternative<TexturePtr>(*v) ? std::get<TexturePtr>(*v) : nullptr;
}

// A texture set to null still counts as present, though GetTexture gives null for it.
bool Material::HasProperty(std::string_view property) const { return Find(property) != nullptr; }

void Material::ClearProperty(std::string_view property) {
  std::erase_if(properties_, [&](const Property& p) { return p.name == property; });
}

}  // namespace eng
