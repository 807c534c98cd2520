#include "stage/capture_still_image.h"

#include "kit/fun.h"
#include "platform/content/prefab.h"
#include "platform/content/prefab_components.h"
#include "platform/render/graphics.h"
#include "platform/render/render_target_pool.h"
#include "platform/scene/game_object.h"

namespace parlor {

bool CaptureStillImage::Capture(int width, int height, Callback cb) {
  eng::Camera* camera = _camera.Get();
  if (!camera || width <= 0 || height <= 0) {
    Fun::LogError("CaptureStillImage: no camera, or a capture of " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels");
    return false;
  }
  eng::TexturePtr target = eng::RenderTargetPool::GetTemporary(width, height);
  // One capture at a time: a second one waits for the first image rather than taking its place.
  if (captureStillImage) {
    waiting_.push_back({std::move(target), std::move(cb)});
    return true;
  }
  renderTexture = std::move(target);
  callback = std::move(cb);
  captureStillImage = true;
  RenderFront();
  return true;
}

void CaptureStillImage::RenderFront() {
  eng::Camera* camera = _camera.Get();
  if (!camera) return;
  eng::Handle<CaptureStillImage> self(this);
  camera->RenderOnce(renderTexture, [self](const eng::TexturePtr& image) {
    if (CaptureStillImage* capture = self.Get()) capture->OnRenderImage(image);
  });
}

void CaptureStillImage::OnRenderImage(const eng::TexturePtr& image) {
  if (!captureStillImage) return;
  eng::TexturePtr picture = GetRTPixels(image);
  eng::RenderTargetPool::ReleaseTemporary(renderTexture);
  renderTexture = nullptr;
  Callback done = std::move(callback);
  callback = nullptr;
  captureStillImage = false;
  if (!waiting_.empty()) {
    renderTexture = std::move(waiting_.front().target);
    callback = std::move(waiting_.front().callback);
    waiting_.pop_front();
    captureStillImage = true;
    RenderFront();
  }
  if (done) done(picture);
}

void CaptureStillImage::OnDestroy() {
  eng::RenderTargetPool::ReleaseTemporary(renderTexture);
  renderTexture = nullptr;
  for (const Waiting& capture : waiting_) eng::RenderTargetPool::ReleaseTemporary(capture.target);
  waiting_.clear();
  captureStillImage = false;
}

eng::TexturePtr CaptureStillImage::GetRTPixels(const eng::TexturePtr& rt) const {
  if (!rt) return nullptr;
  eng::TexturePtr previous = eng::Graphics::Active();
  eng::Graphics::SetActive(rt);
  eng::Graphics::PushMatrix();
  // Height is passed as the bottom and 0 as the top, so y grows downwards as kLogoRect expects:
  // the logo covers rows 1860 to 2051.
  eng::Graphics::LoadPixelMatrix(0, static_cast<float>(rt->Width()), static_cast<float>(rt->Height()), 0);
  if (spriteLogo && spriteLogo->Texture())
    eng::Graphics::DrawTexture(kLogoRect, *spriteLogo->Texture(), spriteLogo->Rect(), eng::Material());
  eng::Image pixels(rt->Width(), rt->Height());
  eng::Graphics::ReadPixels({0, 0, rt->Width(), rt->Height()}, pixels, 0, 0);
  // An RGB picture: the capture is opaque.
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) pixels.View().Row(y)[x].a = 255;
  eng::Graphics::PopMatrix();
  eng::Graphics::SetActive(previous);
  return std::make_shared<eng::Texture>(std::move(pixels), "capture");
}

void CaptureStillImage::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "CaptureStillImage", [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
        auto* capture = node.AddComponent<CaptureStillImage>();
        std::string logo;
        f.Read("spriteLogo", logo);
        if (!logo.empty()) capture->spriteLogo = eng::PrefabComponents::LoadSpriteRef(logo);
        linker.Reference(&node, f, "_camera",
                         [capture](eng::GameObject* o) { capture->_camera = o->GetComponent<eng::Camera>(); });
      });
}

}  // namespace parlor
