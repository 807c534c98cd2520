#include "platform/ui/ui_image.h"

#include <cmath>

#include "platform/render/asset_refs.h"
#include "platform/render/renderer.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {

void UiImage::DrawUi(Renderer& renderer, Rect rect, float alpha, Color tint) {
  Color c = GetColor();
  c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
  // Alpha from the colour, the tint and the groups is multiplied first, so a fully faded image
  // costs no draw.
  if (c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  IntRect from = sprite_ ? sprite_->Rect() : IntRect{};
  if (sprite_ && preserveAspect_ && from.w > 0 && from.h > 0) {
    // The smaller ratio fits the whole sprite: 100 x 50 in a 200 x 200 box gives k = 2, so 200 x
    // 100 with 50 left free above and below.
    float k = std::min(rect.w / from.w, rect.h / from.h);
    rect = {rect.x + (rect.w - from.w * k) / 2, rect.y + (rect.h - from.h * k) / 2, from.w * k, from.h * k};
  }
  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0) return;
    // Cut both the picture and the rectangle to the filled share.
    float f = fillAmount_;
    bool fromEnd = fillOrigin_ == FillOrigin::End;
    if (fillMethod_ == FillMethod::Horizontal) {
      float w = rect.w * f;
      // Source pixels are whole, so a tiny share can round to no columns; the size check before
      // the last draw then skips it.
      int fw = static_cast<int>(std::lround(from.w * f));
      // Filling from the end keeps the right part, so both left edges move in by what was cut.
      if (fromEnd) {
        rect.x += rect.w - w;
        from.x += from.w - fw;
      }
      rect.w = w;
      from.w = fw;
    } else {
      // Vertical: the start is the bottom, which is the far end in pixel rows.
      float h = rect.h * f;
      int fh = static_cast<int>(std::lround(from.h * f));
      // Filling from the bottom drops the top rows: a quarter of a 200 high rectangle is 50 high
      // and starts 150 lower.
      if (!fromEnd) {
        rect.y += rect.h - h;
        from.y += from.h - fh;
      }
      rect.h = h;
      from.h = fh;
    }
  }
  if (!sprite_) {
    renderer.FillRect(rect, c);
    return;
  }
  if (type_ == Type::Sliced && !sprite_->Border().Empty()) {
    DrawSliced(renderer, rect, c);
    return;
  }
  if (from.w > 0 && from.h > 0) renderer.Draw(sprite_->Texture(), from, rect, c);
}

// Cuts the sprite and the target at four lines per axis and draws the nine cells between them.
void UiImage::DrawSliced(Renderer& renderer, Rect rect, Color c) {
  IntRect s = sprite_->Rect(), b = sprite_->Border();  // b: x left, y top, w right, h bottom
  int sx[4] = {s.x, s.x + b.x, s.Right() - b.w, s.Right()};
  int sy[4] = {s.y, s.y + b.y, s.Bottom() - b.h, s.Bottom()};
  // Borders keep their pixel size unless the rectangle is too small for them.
  float kx = std::min(1.f, rect.w / std::max(1, b.x + b.w)), ky = std::min(1.f, rect.h / std::max(1, b.y + b.h));
  // With side borders of 20 each and a width of 30, kx is 0.75: each border shrinks to 15 and the
  // middle column gets no width, so its cells are skipped below.
  float dx[4] = {rect.x, rect.x + b.x * kx, rect.x + rect.w - b.w * kx, rect.x + rect.w};
  float dy[4] = {rect.y, rect.y + b.y * ky, rect.y + rect.h - b.h * ky, rect.y + rect.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      IntRect from{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      Rect to{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (!from.Empty() && to.w > 0 && to.h > 0) renderer.Draw(sprite_->Texture(), from, to, c);
    }
}

namespace {

constexpr const char* kImageTypes[] = {"Simple", "Sliced", "Filled"};
constexpr const char* kFillMethods[] = {"Horizontal", "Vertical"};
constexpr const char* kFillOrigins[] = {"Start", "End"};

// An image as prefab data describes it; without a sprite the image keeps its own.
struct UiImageDef {
  std::optional<std::string> sprite;
  Color color = Color::White();
  UiImage::Type type = UiImage::Type::Simple;
  float fillAmount = 1;
  UiImage::FillMethod fillMethod = UiImage::FillMethod::Horizontal;
  UiImage::FillOrigin fillOrigin = UiImage::FillOrigin::Start;
  bool raycastTarget = true;
  bool preserveAspect = false;
};

const PrefabFields<UiImageDef>& UiImageFields() {
  using F = PrefabFields<UiImageDef>;
  static const F fields = {
      F::Member("sprite", &UiImageDef::sprite),
      F::Member("color", &UiImageDef::color),
      // "type" names the component, so the image's own type is "imageType".
      F::Choice("imageType", &UiImageDef::type, kImageTypes),
      F::Member("fillAmount", &UiImageDef::fillAmount),
      F::Choice("fillMethod", &UiImageDef::fillMethod, kFillMethods),
      F::Choice("fillOrigin", &UiImageDef::fillOrigin, kFillOrigins),
      F::Member("raycastTarget", &UiImageDef::raycastTarget),
      F::Member("preserveAspect", &UiImageDef::preserveAspect),
  };
  return fields;
}

}  // namespace

void UiImage::RegisterPrefabType() {
  ComponentTypes::Register(
      "Image",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* image = node.AddComponent<UiImage>();
        const UiImageDef def = UiImageFields().Read(fields);
        if (def.sprite) image->SetSprite(AssetRefs::LoadSprite(*def.sprite));
        image->SetColor(def.color);
        image->SetType(def.type);
        image->SetFillAmount(def.fillAmount);
        image->SetFillMethod(def.fillMethod);
        image->SetFillOrigin(def.fillOrigin);
        image->SetRaycastTarget(def.raycastTarget);
        image->SetPreserveAspect(def.preserveAspect);
      },
      UiImageFields().Names());
}

}  // namespace eng
