/*
 * Renders a world without a window into a picture file and tells where an object appears on the
 * canvas. Save draws through SceneRenderer into a renderer of the fixed canvas size. The two
 * lookups draw nothing: they take a control's canvas rectangle directly and convert sprite bounds
 * through the main camera.
 */
#include "platform/host/frame_capture.h"

#include "platform/host/scene_renderer.h"
#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/sprite_renderer.h"

namespace eng {

FrameCapture::FrameCapture(World& world, const UiSystem* ui)
    : world_(world), ui_(ui), renderer_(Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight)) {}

// Defined here because the header only declares Renderer, and unique_ptr needs the complete type
// to delete it.
FrameCapture::~FrameCapture() = default;

bool FrameCapture::Save(const std::string& path, std::string& error) {
  // Creation may have failed in the constructor, which can't report it; the failure surfaces here.
  if (!renderer_) {
    error = "cannot write \"" + path + "\": no renderer";
    return false;
  }
  SceneRenderer::Render(world_, *renderer_, ui_);
  return PngCodec::Save(renderer_->Canvas(), path, error);
}

std::optional<Vec2> FrameCapture::ScreenCenter(World& world, const std::string& path) {
  GameObject* o = world.Find(path);
  if (!o || !o->ActiveInHierarchy()) return std::nullopt;
  // Controls already lie in canvas space, so they are answered before the camera is looked up and
  // work without one.
  if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->CanvasRect();
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    return rt->CanvasCenter();
  }
  Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  if (const SpriteRenderer* s = o->GetComponent<SpriteRenderer>()) {
    Rect b = s->WorldBounds();
    if (b.w <= 0 || b.h <= 0) return std::nullopt;
    // The middle of the bounds, not the object's position, which may differ with the pivot: bounds
    // {2, 3, 4, 2} give the world point (4, 4).
    return camera->WorldToScreenPoint({b.x + b.w / 2, b.y + b.h / 2, 0});
  }
  // With neither control nor sprite the position itself is the answer. ScreenRect gives nothing
  // for such an object, as it has no extent.
  return camera->WorldToScreenPoint(o->Position());
}

std::optional<Rect> FrameCapture::ScreenRect(World& world, const std::string& path) {
  GameObject* o = world.Find(path);
  if (!o || !o->ActiveInHierarchy()) return std::nullopt;
  if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->CanvasRect();
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    return r;
  }
  Camera* camera = Camera::Main();
  const SpriteRenderer* s = o->GetComponent<SpriteRenderer>();
  if (!camera || !s) return std::nullopt;
  const Rect b = s->WorldBounds();
  if (b.w <= 0 || b.h <= 0) return std::nullopt;
  // Converts two opposite corners and takes the size from their difference: (100, 200) and (300,
  // 250) on screen give {100, 200, 200, 50}.
  const Vec2 lo = camera->WorldToScreenPoint({b.x, b.y, 0}), hi = camera->WorldToScreenPoint({b.x + b.w, b.y + b.h, 0});
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
