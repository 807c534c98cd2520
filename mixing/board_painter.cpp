#include "mixing/board_painter.h"

#include "platform/render/graphics.h"
#include "platform/render/render_target_pool.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/sprite_renderer.h"

namespace parlor {

void BoardPainter::Bind(eng::GameObject* square) {
  targetRoot = square;
  eng::SpriteRenderer* renderer = square ? square->GetComponent<eng::SpriteRenderer>() : nullptr;
  targetRenderer = renderer;
  squareMaterial_ = renderer ? renderer->GetMaterial() : nullptr;
  // A material that already has the right kind is kept. Otherwise a new one is made, even for a
  // null square, so SquareMaterial is not null after Bind.
  if (!squareMaterial_ || squareMaterial_->Kind() != eng::ShaderKind::SecondTexture) {
    squareMaterial_ = std::make_shared<eng::Material>(eng::ShaderKind::SecondTexture, "mixingSquare");
    if (renderer) renderer->SetMaterial(squareMaterial_);
  }
}

void BoardPainter::InitPaint() {
  // The old target must go back before its pointer is overwritten, or the pool would not get it
  // back.
  Release();
  targetRenderTexture = NewRenderTexture(sizeW, sizeH);
  if (squareMaterial_) squareMaterial_->SetTexture("_SecondTex", targetRenderTexture);
}

void BoardPainter::Release() {
  if (!targetRenderTexture) return;
  // The square shows no target that is back in the pool.
  if (squareMaterial_ && squareMaterial_->GetTexture("_SecondTex") == targetRenderTexture)
    squareMaterial_->ClearProperty("_SecondTex");
  eng::RenderTargetPool::ReleaseTemporary(targetRenderTexture);
  targetRenderTexture.reset();
}

void BoardPainter::Stamp(eng::Vec3 local, eng::Color brushColor) {
  if (!targetRenderTexture || !brushTex) return;
  CopyTexture(targetRenderTexture, *brushTex, {0.5f, 0.5f}, local, alphaValue, penMat, brushColor);
}

eng::TexturePtr BoardPainter::NewRenderTexture(int w, int h) {
  eng::TexturePtr target = eng::RenderTargetPool::GetTemporary(w, h);
  eng::Graphics::SetActive(target);
  eng::Graphics::Clear(eng::Color::White());
  eng::Graphics::SetActive(nullptr);
  return target;
}

eng::Rect BoardPainter::StampRect(int W, int H, eng::Vec2 brushSize, eng::Vec2 pen, int tw, int th) {
  const float w = brushSize.x * static_cast<float>(tw), h = brushSize.y * static_cast<float>(th);
  // The pen's y grows upwards and the pixels' downwards, hence the minus. With W = H = 1024, a
  // brush size of 0.5 and a 128-pixel picture, w and h are 64: pen (0, 0) puts the corner at
  // (652.8, 652.8), and pen (0.1, 0.1) at (755.2, 550.4).
  return {pen.x * sizeW + 0.7f * static_cast<float>(W) - w, 0.7f * static_cast<float>(H) - pen.y * sizeH - h, w, h};
}

void BoardPainter::CopyTexture(const eng::TexturePtr& renderTexture, const eng::Texture& source, eng::Vec2 brushSize,
                               eng::Vec3 penpos, float alpha, eng::Material& pen, eng::Color brushColor) {
  const int W = renderTexture->Width(), H = renderTexture->Height();
  // The pixel matrix loaded below holds for this stamp only; PopMatrix brings back the caller's.
  eng::Graphics::PushMatrix();
  eng::Graphics::SetActive(renderTexture);
  eng::Graphics::LoadPixelMatrix(0, static_cast<float>(W), static_cast<float>(H), 0);
  const eng::Rect rect = StampRect(W, H, brushSize, {penpos.x, penpos.y}, source.Width(), source.Height());
  // Colour and alpha are set for each stamp before it is drawn, as the same pen material serves
  // them all.
  pen.SetColor("_Color", brushColor);
  pen.SetFloat("_Alpha", alpha);
  eng::Graphics::DrawTexture(rect, source, pen);
  eng::Graphics::SetActive(nullptr);
  eng::Graphics::PopMatrix();
}

}  // namespace parlor
