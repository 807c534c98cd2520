#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/texture.h"

namespace eng {

// The drawing rules a material can follow. Each is a small CPU blend function (see blend_kernels.h).
enum class ShaderKind {
  Sprite,      // "_MainTex" tinted by "_Color"
  MaskReveal,  // "_MainTex" shown where "_MaskTex" has alpha ("_MaskReverse" 1: where it has none), tinted by "_Color"
  Brush,       // adds the picture's alpha times "_Alpha" to the target's alpha
  Pen,         // lays "_Color" over the target with the picture's alpha times "_Alpha"
  SecondTexture,  // "_MainTex" times "_SecondTex" times "_Color"
};

// A shader kind plus named properties (colour, float, integer, texture). Copying makes an independent instance.
class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Sprite, std::string name = {});

  ShaderKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }

  void SetColor(std::string_view property, Color value);
  void SetFloat(std::string_view property, float value);
  void SetInt(std::string_view property, int value);
  void SetTexture(std::string_view property, TexturePtr value);
  // An unset property reads as white, 0, 0 or no texture.
  Color GetColor(std::string_view property) const;
  float GetFloat(std::string_view property) const;
  int GetInt(std::string_view property) const;
  TexturePtr GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  void ClearProperty(std::string_view property);

 private:
  using Value = std::variant<Color, float, int, TexturePtr>;
  struct Property {
    std::string name;
    Value value;
  };
  const Value* Find(std::string_view property) const;
  void Put(std::string_view property, Value value);

  ShaderKind kind_;
  std::string name_;
  std::vector<Property> properties_;
};

}  // namespace eng
