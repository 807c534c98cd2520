#include "stage/face_capture.h"

#include <algorithm>
#include <cmath>

#include "kit/fun.h"
#include "platform/base/handle.h"
#include "platform/render/render_target_pool.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/camera.h"
#include "stage/canvas_controller.h"

namespace parlor {
namespace {

// The square round her head in the character's art (units of 100 canvas pixels, origin at the canvas
// centre, y up): the crown of her hair, her chin and her ears fall inside the circle it holds.
constexpr eng::Vec2 kHeadTopLeft{-6.6f, 8.8f}, kHeadBottomRight{6.6f, -4.4f};
// The avatar's white ring, in pixels of the picture.
constexpr float kRingWidth = 7;
// The capture is rendered at half the canvas: the head still spans more pixels than the picture keeps.
constexpr int kRenderWidth = eng::Camera::kCanvasWidth / 2, kRenderHeight = eng::Camera::kCanvasHeight / 2;

// The head's rectangle in the rendered picture (rows from the top), kept inside it.
eng::IntRect HeadRect(const eng::Camera& camera, const eng::GameObject& root, int width, int height) {
  const float sx = static_cast<float>(width) / eng::Camera::kCanvasWidth;
  const float sy = static_cast<float>(height) / eng::Camera::kCanvasHeight;
  auto toPicture = [&](eng::Vec2 local) {
    const eng::Vec2 world = root.TransformPoint(local);
    const eng::Vec2 screen = camera.WorldToScreenPoint({world.x, world.y, 0});
    return eng::Vec2{screen.x * sx, height - screen.y * sy};
  };
  const eng::Vec2 a = toPicture(kHeadTopLeft), b = toPicture(kHeadBottomRight);
  const int left = std::clamp(static_cast<int>(std::floor(std::min(a.x, b.x))), 0, width);
  const int top = std::clamp(static_cast<int>(std::floor(std::min(a.y, b.y))), 0, height);
  const int right = std::clamp(static_cast<int>(std::ceil(std::max(a.x, b.x))), 0, width);
  const int bottom = std::clamp(static_cast<int>(std::ceil(std::max(a.y, b.y))), 0, height);
  return {left, top, right - left, bottom - top};
}

// Cuts the picture to a circle with a soft edge and a white ring inside it, as a round avatar.
void MakeRound(eng::Image& picture) {
  const float radius = picture.Width() / 2.f;
  for (int y = 0; y < picture.Height(); ++y) {
    eng::Rgba8* row = picture.View().Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
      const float ring = std::clamp(d - (radius - kRingWidth) + 0.5f, 0.f, 1.f);
      eng::Rgba8& p = row[x];
      auto towardWhite = [ring](uint8_t c) { return static_cast<uint8_t>(c + (255 - c) * ring + 0.5f); };
      p = {towardWhite(p.r), towardWhite(p.g), towardWhite(p.b),
           eng::Rgba8::ToByte(std::clamp(radius - d + 0.5f, 0.f, 1.f))};
    }
  }
}

}  // namespace

bool FaceCapture::Capture(CanvasController& stage, int level, Done done) {
  if (eng::TexturePtr face = Kept(level)) {
    if (done) done(face);
    return true;
  }
  eng::Camera* camera = stage.mainCamera.Get();
  eng::GameObject* base = stage.curLevelBase.Get();
  if (!camera || !base || !stage.curCharacterT) {
    Fun::LogError("FaceCapture: the stage has no camera or no character to capture");
    return false;
  }
  // The camera takes one capture at a time; the photo's comes first.
  if (camera->HasPendingCapture()) {
    Fun::LogWarning("FaceCapture: the stage camera is busy; the chat keeps its drawn head");
    return false;
  }
  const bool shown = base->ActiveSelf();
  base->SetActive(true);
  eng::TexturePtr target = eng::RenderTargetPool::GetTemporary(kRenderWidth, kRenderHeight);
  eng::Handle<eng::Camera> cameraHandle(camera);
  eng::Handle<eng::GameObject> baseHandle(base), root(stage.curCharacterT);
  camera->RenderOnce(target, [kept = kept_, level, shown, target, cameraHandle, baseHandle, root,
                              done = std::move(done)](const eng::TexturePtr& image) {
    if (baseHandle) baseHandle->SetActive(shown);
    eng::TexturePtr face;
    if (image && cameraHandle && root) {
      const eng::IntRect head = HeadRect(*cameraHandle, *root, image->Width(), image->Height());
      if (head.w > 0 && head.h > 0) {
        eng::Image crop(head.w, head.h);
        crop.CopyFrom(image->Pixels().View(), head, 0, 0);
        eng::Image round = crop.Scaled(kSide, kSide);
        MakeRound(round);
        face = std::make_shared<eng::Texture>(std::move(round), "face");
        kept->level = level;
        kept->face = face;
      }
    }
    eng::RenderTargetPool::ReleaseTemporary(target);
    if (!face) Fun::LogError("FaceCapture: her head is outside the stage camera's picture");
    if (done) done(face);
  });
  return true;
}

}  // namespace parlor
