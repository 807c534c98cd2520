#include "stage/drawable_ext.h"

#include <cmath>
#include <set>
#include <string>

#include "kit/fun.h"
#include "kit/res_mgr.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/render_target_pool.h"
#include "platform/world2d/camera.h"

namespace parlor {
namespace {

// The mask and brush material templates of the resource manager, or the engine's own kinds without one.
eng::Material MaskTemplate() {
  if (ResMgr* res = ResMgr::Ins.Get()) return res->spriteMask;
  return eng::Material(eng::ShaderKind::MaskReveal, "SpriteMask");
}

eng::Material BrushTemplate() {
  if (ResMgr* res = ResMgr::Ins.Get()) return res->brushMat;
  return eng::Material(eng::ShaderKind::Brush, "BrushMat");
}

std::string LayerName(const eng::SpriteRenderer* layer) { return layer ? layer->gameObject()->Name() : "(none)"; }

}  // namespace

void DrawableExt::NewRenderTexture(int w, int h) {
  // Integer division drops the remainder: a 1026 x 515 texture gets a 256 x 128 mask.
  const int mw = w / RTScaleFatio, mh = h / RTScaleFatio;
  // A layer in a texture of another size gets a mask of its own size: stamps and reads stay inside it.
  if (targetRenderTexture && (targetRenderTexture->Width() != mw || targetRenderTexture->Height() != mh)) {
    eng::Log::Warning("paint surface: the layer \"" + LayerName(targetRenderer.Get()) +
                      "\" lies in a texture of another size; it gets a new mask");
    eng::RenderTargetPool::ReleaseTemporary(targetRenderTexture);
    targetRenderTexture = nullptr;
  }
  if (!targetRenderTexture) targetRenderTexture = eng::RenderTargetPool::GetTemporary(mw, mh);
  // A reused mask still holds earlier strokes, so it is cleared. The active target is shared
  // state, so the one found here is put back afterwards.
  eng::TexturePtr previous = eng::Graphics::Active();
  eng::Graphics::SetActive(targetRenderTexture);
  eng::Graphics::Clear(eng::Color::Clear());
  eng::Graphics::SetActive(previous);
}

bool DrawableExt::InitPaint(eng::SpriteRenderer* layer) {
  if (layer) {
    eng::SpriteRenderer* previous = targetRenderer.Get();
    // The layer left behind gets its plain material back; otherwise it would go on drawing through
    // this surface's mask.
    if (previous && previous != layer) previous->SetMaterial(nullptr);
    targetRenderer = layer;
  }
  eng::SpriteRenderer* target = targetRenderer.Get();
  if (!target || !target->GetSprite() || !target->GetSprite()->Texture()) {
    eng::Log::Error("paint surface on \"" + gameObject()->Name() + "\": no layer with a picture to paint");
    // Stops stamps and undo even if an earlier start had succeeded.
    canPaint = false;
    return false;
  }
  const eng::SpritePtr sprite = target->GetSprite();
  mMat = std::make_shared<eng::Material>(MaskTemplate());
  // The enum's number goes straight to the shader, so renumbering DrawMode would change how the
  // mask is read.
  mMat->SetInt("_MaskReverse", static_cast<int>(drawMode));
  target->SetMaterial(mMat);
  textureRect = sprite->TextureRect();
  // Sized by the whole texture, not the sprite's part of it, so textureRect needs just a division
  // by RTScaleFatio to become mask pixels.
  NewRenderTexture(sprite->Texture()->Width(), sprite->Texture()->Height());
  target->SetSprite(sprite);
  mMat->SetTexture("_MainTex", sprite->Texture());
  mMat->SetTexture("_MaskTex", targetRenderTexture);
  target->gameObject()->SetActive(true);
  mPenMat = std::make_shared<eng::Material>(BrushTemplate());
  // Reads the region through textureRect and the mask, so both must be set before this call.
  GetOrigColor();
  dressRoot = target->gameObject();
  // Strokes kept for another layer or an earlier start would put back the wrong picture.
  undo_.clear();
  canPaint = true;
  return true;
}

// Example with a mask 256 high, y 100 and h 200: the mirrored branch starts at row (1024 - 100 -
// 200) / 4 = 181, the other at 100 / 4 = 25. Fractions are cut off.
eng::IntRect DrawableExt::TexRect() const {
  const int s = RTScaleFatio;
  const float H = targetRenderTexture ? static_cast<float>(targetRenderTexture->Height()) : 0.f;
  const int w = static_cast<int>(textureRect.w / s), h = static_cast<int>(textureRect.h / s);
  // CPU render targets count rows from the top, so the region is mirrored inside the mask.
  if (eng::Graphics::Backend() == eng::GraphicsBackend::Other)
    return {static_cast<int>(textureRect.x / s), static_cast<int>((s * H - textureRect.y - textureRect.h) / s), w, h};
  return {static_cast<int>(textureRect.x / s), static_cast<int>(textureRect.y / s), w, h};
}

void DrawableExt::ReadRegion(eng::Image& into) {
  const eng::IntRect region = TexRect();
  // The image is fitted to the region before the read; a negative width or height becomes 0.
  into.Reinitialize(std::max(region.w, 0), std::max(region.h, 0));
  eng::TexturePtr previous = eng::Graphics::Active();
  eng::Graphics::SetActive(targetRenderTexture);
  eng::Graphics::ReadPixels(region, into, 0, 0);
  eng::Graphics::SetActive(previous);
}

void DrawableExt::GetOrigColor() {
  eng::Image sample;
  ReadRegion(sample);
  // GetPaintPercent tests just the alphas of these pixels, and they are all set to 1 below, so in
  // effect this fixes how many pixels are measured.
  orig_Colors = sample.Colors();
  // Read through a picture without alpha: every reference pixel is opaque.
  for (eng::Color& c : orig_Colors) c.a = 1;
}

void DrawableExt::UpdatePaintByMousePos(eng::Vec2 offset) {
  if (!canPaint) return;
  eng::Camera* camera = eng::Camera::Main();
  if (!camera) return;
  const eng::Vec3 world = camera->ScreenToWorldPoint(eng::Input::PointerPosition());
  eng::GameObject* root = dressRoot.Get();
  if (!root) return;
  // brushOffset shifts pointer strokes; UpdatePaint takes its position without it.
  const eng::Vec2 point{world.x - offset.x + brushOffset.x, world.y - offset.y + brushOffset.y};
  // Local units take the layer's own position and scale out, so a stamp lands on the art under the
  // pen even when the layer is moved or scaled.
  CopyTexture(root->InverseTransformPoint(point));
}

void DrawableExt::UpdatePaint(eng::Vec2 pos, eng::Vec2 offset) {
  if (!canPaint) return;
  eng::GameObject* root = dressRoot.Get();
  if (!root) return;
  CopyTexture(root->InverseTransformPoint({pos.x - offset.x, pos.y - offset.y}));
}

eng::Rect DrawableExt::StampRect(eng::Vec2 penpos) const {
  const float s = RTScaleFatio;
  const float H = targetRenderTexture ? static_cast<float>(targetRenderTexture->Height()) : 0.f;
  const float bw = brushTex ? static_cast<float>(brushTex->Width()) : 0.f;
  const float bh = brushTex ? static_cast<float>(brushTex->Height()) : 0.f;
  const eng::Rect& t = textureRect;
  // Example: a 64 x 64 brush at size 3 is 48 mask pixels wide and high. On a 1024 x 1024 texture
  // rectangle at the origin, with a mask 256 high, pen (0, 0) gives lowerEdge (96 - 512 + 1024) /
  // 4 = 152 and so x 104, y 104, centred on 128. Pen y 1 moves the stamp up 25 rows.
  const float width = brushSize.x * bw / s, height = brushSize.y * bh / s;
  // The formula's y is the stamp's lower edge in the top-down matrix: the stamp is centred on the pen.
  const float lowerEdge = (brushSize.y * bh * 0.5f - (penpos.y * 100 + (t.y + t.h * 0.5f)) + s * H) / s;
  return {(penpos.x * 100 + (t.x + t.w * 0.5f) - brushSize.x * bw * 0.5f) / s, lowerEdge - height, width, height};
}

void DrawableExt::CopyTexture(eng::Vec2 penpos) {
  if (!canPaint || !targetRenderTexture || !brushTex || !mPenMat) return;
  eng::Graphics::PushMatrix();
  // One unit per mask pixel with row 0 at the top, the space StampRect answers in. The push and
  // pop around it keep the caller's matrix.
  eng::Graphics::LoadPixelMatrix(0, static_cast<float>(targetRenderTexture->Width()),
                                 static_cast<float>(targetRenderTexture->Height()), 0);
  eng::TexturePtr previous = eng::Graphics::Active();
  eng::Graphics::SetActive(targetRenderTexture);
  // Set for each stamp, so a changed alphaValue counts from the next one on.
  mPenMat->SetFloat("_Alpha", alphaValue);
  eng::Graphics::DrawTexture(StampRect(penpos), *brushTex, *mPenMat);
  eng::Graphics::SetActive(previous);
  eng::Graphics::PopMatrix();
}

float DrawableExt::GetPaintPercent() {
  if (!targetRenderTexture) return 0;
  ReadRegion(drawTexture);
  cur_colors = drawTexture.Colors();
  // The colours are copied out by now, so the scratch picture is shrunk rather than kept at full
  // size between measurements.
  drawTexture.Reinitialize(10, 10);
  // One pixel in five is sampled. A region of 10000 pixels gives 2000 samples; with 500 of them
  // unpainted the result is 0.75, just above the default finishPercent.
  int eligible = 0, unpainted = 0;
  // The whole rectangle counts, the sprite's transparent parts too, as the surfaces were made for.
  for (size_t i = 0; i < cur_colors.size() && i < orig_Colors.size(); i += 5) {
    if (orig_Colors[i].a < kEligibleAlpha) continue;
    ++eligible;
    if (cur_colors[i].a <= kPaintedAlpha) ++unpainted;
  }
  if (eligible == 0) {
    // Nothing to measure: the surface counts as painted rather than never finishing.
    static std::set<std::string> warned;
    // The set is shared by all surfaces, so repeated measuring logs a layer name once.
    const std::string name = LayerName(targetRenderer.Get());
    if (warned.insert(name).second)
      eng::Log::Warning("paint surface: the layer \"" + name + "\" has no pixels to measure; it counts as painted");
    return 1;
  }
  return 1.f - static_cast<float>(unpainted) / static_cast<float>(eligible);
}

bool DrawableExt::JudgeWin() {
  const float percent = GetPaintPercent();
  Fun::Log("percent: " + std::to_string(percent));
  // The test is strict and the share is at most 1, so finishPercent must stay below 1 for a
  // surface to finish.
  if (percent > finishPercent) {
    Fun::Log("little game win");
    // Stamps and undo do nothing from here until InitPaint succeeds again.
    canPaint = false;
    ClearRenderTexture();
    return true;
  }
  return false;
}

void DrawableExt::ClearRenderTexture() {
  if (targetRenderTexture) {
    eng::TexturePtr previous = eng::Graphics::Active();
    eng::Graphics::SetActive(targetRenderTexture);
    // Each mode gets the alpha at which it shows the whole layer: opaque counts as painted for
    // Draw, transparent as clear for Erase.
    eng::Graphics::Clear(drawMode == DrawMode::Draw ? eng::Color{0.5f, 0.5f, 0.5f, 1}
                                                    : eng::Color{0.5f, 0.5f, 0.5f, 0});
    eng::Graphics::SetActive(previous);
  }
  // The material lets go of the mask, but the component keeps it for a later InitPaint or for
  // OnDestroy to release.
  if (mMat) mMat->ClearProperty("_MaskTex");
  if (eng::SpriteRenderer* target = targetRenderer.Get()) target->SetMaterial(nullptr);
}

void DrawableExt::BeginStroke() {
  if (!canPaint || !targetRenderTexture) return;
  undo_.push_back(targetRenderTexture->Pixels());
  // Trimmed after the push: the eleventh stroke drops the first, and ten remain.
  if (undo_.size() > kMaxUndoStrokes) undo_.pop_front();
}

bool DrawableExt::UndoStroke() {
  if (!canPaint || !targetRenderTexture || undo_.empty()) return false;
  // The picture is moved out, so its emptied entry has to be popped straight after.
  targetRenderTexture->Replace(std::move(undo_.back()));
  undo_.pop_back();
  return true;
}

eng::Image DrawableExt::PaintedRegion() {
  eng::Image region;
  if (targetRenderTexture) ReadRegion(region);
  return region;
}

void DrawableExt::ClearStrokes() {
  // Kept strokes go even while painting is off; clearing the mask itself needs canPaint.
  undo_.clear();
  if (!canPaint || !targetRenderTexture) return;
  eng::TexturePtr previous = eng::Graphics::Active();
  eng::Graphics::SetActive(targetRenderTexture);
  eng::Graphics::Clear(eng::Color::Clear());
  eng::Graphics::SetActive(previous);
}

std::size_t DrawableExt::UndoBytes() const {
  std::size_t bytes = 0;
  for (const eng::Image& mask : undo_) bytes += static_cast<std::size_t>(mask.Pitch()) * mask.Height();
  return bytes;
}

bool DrawableExt::LayerShowsMask() const {
  const eng::SpriteRenderer* target = targetRenderer.Get();
  const std::shared_ptr<eng::Material> shown = target ? target->GetMaterial() : nullptr;
  return targetRenderTexture && shown && shown->GetTexture("_MaskTex") == targetRenderTexture;
}

void DrawableExt::OnDestroy() {
  drawTexture = eng::Image();
  undo_.clear();
  // An unfinished layer keeps its partial paint after its tool: the mask goes with the layer, not back
  // to the pool, where the next taker would clear it under her.
  if (LayerShowsMask()) eng::RenderTargetPool::Detach(targetRenderTexture);
  else eng::RenderTargetPool::ReleaseTemporary(targetRenderTexture);
  targetRenderTexture = nullptr;
}

}  // namespace parlor
