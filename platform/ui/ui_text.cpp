#include "platform/ui/ui_text.h"

#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text_renderer.h"

namespace eng {

float UiText::PreferredHeight() const {
  return static_cast<float>(
      TextRenderer::PreferredHeight(text_, style_, static_cast<int>(std::lround(CanvasRect().w))));
}

float UiText::PreferredWidth() const { return static_cast<float>(TextRenderer::PreferredWidth(text_, style_)); }

float UiText::WidthOf(std::string_view utf8) const {
  return utf8.empty() ? 0.f : static_cast<float>(TextRenderer::PreferredWidth(utf8, style_));
}

void UiText::DrawUi(Renderer& renderer, Rect rect, float alpha, Color tint) {
  if (text_.empty() || rect.w < 1 || rect.h < 1) return;
  int w = static_cast<int>(std::lround(rect.w)), h = static_cast<int>(std::lround(rect.h));
  TextStyle white = style_;
  white.color = Color::White();
  bool same = glyphs_ && drawnText_ == text_ && drawnW_ == w && drawnH_ == h && drawnStyle_.size == white.size &&
              drawnStyle_.anchor == white.anchor && drawnStyle_.wrap == white.wrap &&
              drawnStyle_.lineSpacing == white.lineSpacing && drawnStyle_.font == white.font;
  if (!same) {
    // White glyphs, coloured by the draw's tint: a colour tween costs no new layout.
    glyphs_ = std::make_shared<Texture>(TextRenderer::Render(text_, white, w, h), "text");
    drawnText_ = text_;
    drawnStyle_ = white;
    drawnW_ = w;
    drawnH_ = h;
  }
  Color c = GetColor();
  renderer.Draw(glyphs_, {0, 0, w, h}, {rect.x, rect.y, static_cast<float>(w), static_cast<float>(h)},
                {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha});
}

void UiText::RegisterPrefabType() {
  ComponentTypes::Register("Text", [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
    static constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
    auto* text = node.AddComponent<UiText>();
    std::string content;
    int fontSize = 36;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true, raycastTarget = false;
    fields.Read("text", content);
    fields.Read("fontSize", fontSize);
    fields.Read("color", color);
    fields.ReadChoice("alignment", kAnchors, alignment);
    fields.Read("wrap", wrap);
    fields.Read("raycastTarget", raycastTarget);
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetWrap(wrap);
    text->SetRaycastTarget(raycastTarget);
  });
}

}  // namespace eng
