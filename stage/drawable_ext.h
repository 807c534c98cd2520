#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/sprite_renderer.h"
#include "stage/draw_mode.h"

namespace parlor {

// A paint surface: strokes stamp a brush picture into a small mask, and the layer shows through the
// mask; once enough of the mask is painted the surface finishes and the layer is drawn plainly.
class DrawableExt : public eng::Cloneable<DrawableExt> {
 public:
  static constexpr int RTScaleFatio = 4;
  // Sampled mask pixels count as painted above this alpha; reference pixels count at or above the other.
  static constexpr float kPaintedAlpha = 10.f / 255.f;
  static constexpr float kEligibleAlpha = 90.f / 255.f;

  // Template settings.
  eng::Vec2 brushSize{3, 3};
  eng::Vec2 brushOffset{0, 0};
  float finishPercent = 0.73f;
  eng::TexturePtr brushTex;
  DrawMode drawMode = DrawMode::Erase;
  float alphaValue = 0.3f;

  bool canPaint = false;
  eng::Handle<eng::SpriteRenderer> targetRenderer;
  eng::TexturePtr targetRenderTexture;
  std::shared_ptr<eng::Material> mMat;
  std::shared_ptr<eng::Material> mPenMat;
  eng::Handle<eng::GameObject> dressRoot;
  std::vector<eng::Color> orig_Colors;
  std::vector<eng::Color> cur_colors;
  eng::Rect textureRect;
  eng::Image drawTexture;

  // Binds the surface to `layer` (or, with none, starts again on the current one) with a clear mask.
  // False, logged, when there is no layer to paint or it has no picture.
  bool InitPaint(eng::SpriteRenderer* layer);
  // One stamp at the pointer's world position minus `offset`.
  void UpdatePaintByMousePos(eng::Vec2 offset);
  // One stamp at `pos` minus `offset` (world units).
  void UpdatePaint(eng::Vec2 pos, eng::Vec2 offset);
  // Measures the painted share and finishes the surface when it is above finishPercent.
  bool JudgeWin();
  float GetPaintPercent();
  // Fills the mask and gives the layer back its plain material.
  void ClearRenderTexture();

  // Undo keeps the mask as it was before each of the latest strokes, at most this many.
  static constexpr std::size_t kMaxUndoStrokes = 10;
  // Call as a stroke starts: keeps the mask as it is now for an undo.
  void BeginStroke();
  // Puts the mask back as it was before the latest kept stroke; false when none is kept.
  bool UndoStroke();
  // A clear mask and no strokes kept, on the same layer.
  void ClearStrokes();
  std::size_t UndoDepth() const { return undo_.size(); }
  // The bytes the kept strokes hold: at most kMaxUndoStrokes masks.
  std::size_t UndoBytes() const;

  // The stamp rectangle in mask pixels (top-left origin, y down) for a pen position in the layer's local
  // units: centred on the texture pixel the pen is over.
  eng::Rect StampRect(eng::Vec2 penpos) const;
  // The mask region that is read back, in mask pixels from the top-left corner.
  eng::IntRect TexRect() const;
  void CopyTexture(eng::Vec2 penpos);
  // The measured region of the mask as it is now (what GetPaintPercent counts).
  eng::Image PaintedRegion();
  // Whether the layer is drawn through this surface's mask now (painting, or left unfinished).
  bool LayerShowsMask() const;

 protected:
  void OnDestroy() override;

 private:
  void NewRenderTexture(int w, int h);
  void GetOrigColor();
  void ReadRegion(eng::Image& into);

  std::deque<eng::Image> undo_;
};

}  // namespace parlor
