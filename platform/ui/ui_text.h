#pragma once
#include <string>
#include <string_view>

#include "platform/render/texture.h"
#include "platform/ui/text_style.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

// UTF-8 text in its rectangle: wrapped at its width, aligned, in the font for each script. The glyphs are
// drawn once into a texture and drawn again only when the text, its size or its box change.
class UiText : public UiGraphic {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  UiText() { SetRaycastTarget(false); }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return style_.size; }
  void SetFontSize(int size) { style_.size = size; }
  TextAnchor Alignment() const { return style_.anchor; }
  void SetAlignment(TextAnchor a) { style_.anchor = a; }
  bool Wrap() const { return style_.wrap; }
  void SetWrap(bool on) { style_.wrap = on; }
  void SetLineSpacing(float s) { style_.lineSpacing = s; }
  // The font for text of no particular script (see TextStyle::font).
  Script Font() const { return style_.font; }
  void SetFont(Script font) { style_.font = font; }
  // The height the text needs at the rectangle's width, and its width on one line per paragraph.
  float PreferredHeight() const;
  float PreferredWidth() const;
  // The width another text would take on one line in this text's font and size.
  float WidthOf(std::string_view utf8) const;

  void DrawUi(Renderer& renderer, Rect rect, float alpha, Color tint) override;

  // Every text's size is multiplied by this (the player's text-size choice), but a text is drawn no
  // larger than fits its box, and never smaller than its own size.
  static void SetScale(float scale);
  static float Scale();
  // The pixel size the text is drawn at in a box of w x h.
  int FittedSize(int w, int h) const;

 private:
  TextStyle ScaledStyle() const;
  // The rectangle's size before any scale: the box the lines are laid out in.
  Vec2 LayoutSize() const;

  std::string text_;
  TextStyle style_;
  // What the cached glyph texture shows.
  std::string drawnText_;
  TextStyle drawnStyle_;
  int drawnW_ = -1, drawnH_ = -1;
  float drawnScale_ = 1;
  int drawnSize_ = 0;
  TexturePtr glyphs_;
};

}  // namespace eng
