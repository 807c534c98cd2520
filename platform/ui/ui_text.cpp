#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_renderer.h"

namespace eng {
namespace {

// One value for all texts; each compares it with the scale it was last drawn at, so a change shows
// at the next draw.
float& TextScale() {
  static float scale = 1;
  return scale;
}

// A run of letters and digits without Chinese or Thai, which may break only at spaces.
bool SpacedWord(std::string_view word) {
  // In UTF-8 each byte of a character outside ASCII is 0x80 or more, so one such character is
  // enough to exempt the word.
  for (unsigned char c : word)
    if (c >= 0x80) return false;
  return !word.empty();
}

bool Fits(std::string_view text, const TextStyle& style, int w, int h) {
  // Without wrapping the layout gets a width of 0, and the lines are measured against `w`
  // afterwards.
  const auto lines = TextRenderer::Layout(text, style, style.wrap ? w : 0);
  int height = 0;
  for (const auto& line : lines) {
    if (line.width > w) return false;
    height += line.height;
  }
  if (height > h) return false;
  if (!style.wrap) return true;
  // A word broken across lines is cut off as surely as one running out of the box.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // Two spaces in a row give an empty word here, which SpacedWord turns down before anything is
    // measured.
    if (SpacedWord(word) && TextRenderer::PreferredWidth(word, style) > w) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// Zero, negative and NaN scales fall back to 1.
void UiText::SetScale(float scale) { TextScale() = scale > 0 ? scale : 1; }
float UiText::Scale() { return TextScale(); }

TextStyle UiText::ScaledStyle() const {
  TextStyle scaled = style_;
  // Sizes are whole pixels: 36 at a scale of 1.3 is 46.8 and becomes 47.
  scaled.size = static_cast<int>(std::lround(style_.size * TextScale()));
  return scaled;
}

// Starts at the scaled size and steps down until the text fits or its own size is reached. That
// last size is taken without asking whether it fits.
int UiText::FittedSize(int w, int h) const {
  TextStyle style = ScaledStyle();
  // A scale of 1 or less is used as it is, with no fit test: 36 at 0.5 gives 18.
  if (style.size <= style_.size) return style.size;
  // Larger text takes larger steps to limit the number of layouts: size 48 at a scale of 1.5 tries
  // 72, 70, 68 and so on down to 48.
  const int step = std::max(1, style_.size / 24);
  while (style.size > style_.size && !Fits(text_, style, w, h)) style.size = std::max(style_.size, style.size - step);
  return style.size;
}

Vec2 UiText::LayoutSize() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->Size() : Vec2{};
}

// Measured at the scaled size, so the result can be more than the text takes once it is fitted to
// its box.
float UiText::PreferredHeight() const {
  return static_cast<float>(
      TextRenderer::PreferredHeight(text_, ScaledStyle(), static_cast<int>(std::lround(LayoutSize().x))));
}

float UiText::PreferredWidth() const { return static_cast<float>(TextRenderer::PreferredWidth(text_, ScaledStyle())); }

float UiText::WidthOf(std::string_view utf8) const {
  return utf8.empty() ? 0.f : static_cast<float>(TextRenderer::PreferredWidth(utf8, ScaledStyle()));
}

void UiText::DrawUi(Renderer& renderer, Rect rect, float alpha, Color tint) {
  if (text_.empty() || rect.w < 1 || rect.h < 1) return;
  // Text under a scaled parent is laid out at its own size and shrinks with it, so a card popping in
  // shows the same lines throughout instead of full-size glyphs wrapping in a small box.
  Vec2 own = LayoutSize();
  int w = static_cast<int>(std::lround(own.x)), h = static_cast<int>(std::lround(own.y));
  const bool scaled = w >= 1 && h >= 1 && (std::fabs(rect.w - own.x) >= 0.5f || std::fabs(rect.h - own.y) >= 0.5f);
  if (!scaled) {
    w = static_cast<int>(std::lround(rect.w));
    h = static_cast<int>(std::lround(rect.h));
  }
  TextStyle white = style_;
  white.color = Color::White();
  bool same = glyphs_ && drawnText_ == text_ && drawnW_ == w && drawnH_ == h && drawnSize_ == style_.size &&
              drawnScale_ == TextScale() && drawnStyle_.anchor == white.anchor && drawnStyle_.wrap == white.wrap &&
              drawnStyle_.lineSpacing == white.lineSpacing && drawnStyle_.font == white.font;
  if (!same) {
    // White glyphs, coloured by the draw's tint: a colour tween costs no new layout.
    white.size = FittedSize(w, h);
    glyphs_ = std::make_shared<Texture>(TextRenderer::Render(text_, white, w, h), "text");
    drawnText_ = text_;
    drawnStyle_ = white;
    drawnSize_ = style_.size;
    drawnScale_ = TextScale();
    drawnW_ = w;
    drawnH_ = h;
  }
  Color c = GetColor();
  Rect to = scaled ? rect : Rect{rect.x, rect.y, static_cast<float>(w), static_cast<float>(h)};
  renderer.Draw(glyphs_, {0, 0, w, h}, to, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha});
}

namespace {

constexpr const char* kTextAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// A text as prefab data describes it.
struct UiTextDef {
  std::string text;
  int fontSize = 36;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool raycastTarget = false;
};

const PrefabFields<UiTextDef>& UiTextFields() {
  using F = PrefabFields<UiTextDef>;
  static const F fields = {
      F::Member("text", &UiTextDef::text),   F::Member("fontSize", &UiTextDef::fontSize),
      F::Member("color", &UiTextDef::color), F::Choice("alignment", &UiTextDef::alignment, kTextAnchors),
      F::Member("wrap", &UiTextDef::wrap),   F::Member("raycastTarget", &UiTextDef::raycastTarget),
  };
  return fields;
}

}  // namespace

void UiText::RegisterPrefabType() {
  ComponentTypes::Register(
      "Text",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* text = node.AddComponent<UiText>();
        const UiTextDef def = UiTextFields().Read(fields);
        text->SetText(def.text);
        text->SetFontSize(def.fontSize);
        text->SetColor(def.color);
        text->SetAlignment(def.alignment);
        text->SetWrap(def.wrap);
        text->SetRaycastTarget(def.raycastTarget);
      },
      UiTextFields().Names());
}

}  // namespace eng
