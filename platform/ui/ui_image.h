#pragma once
#include "platform/render/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

// A picture (or a plain colour when it has no sprite) filling its rectangle, tinted by its colour.
// Sliced stretches the middle and keeps the sprite's borders; Filled shows only `fillAmount` of it, from
// the origin side.
class UiImage : public UiGraphic {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { Start, End };  // left or bottom / right or top

  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  Type GetType() const { return type_; }
  void SetType(Type t) { type_ = t; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  void DrawUi(Renderer& renderer, Rect rect, float alpha, Color tint) override;

 private:
  void DrawSliced(Renderer& renderer, Rect rect, Color c);

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Start;
  bool preserveAspect_ = false;
};

}  // namespace eng
