#include "platform/world2d/camera.h"

#include <algorithm>

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {
namespace {
// Handles, not pointers, so an entry whose camera is gone can be recognised and dropped.
std::vector<Handle<Camera>>& Registry() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}
}  // namespace

void Camera::Awake() { Registry().push_back(Handle<Camera>(this)); }

void Camera::OnDestroy() {
  std::erase_if(Registry(), [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

std::vector<Camera*> Camera::AllEnabled() {
  std::vector<Camera*> out;
  std::erase_if(Registry(), [](const Handle<Camera>& h) { return !h; });
  for (auto& h : Registry())
    if (h->IsActiveAndEnabled()) out.push_back(h.Get());
  // Lower depths come first; equal depths keep the order in which the cameras awoke.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

bool Camera::AnyPendingCapture() {
  // Entries are tested here because this walk, unlike AllEnabled, does not remove dead ones.
  for (const Handle<Camera>& h : Registry())
    if (h && h->IsActiveAndEnabled() && h->HasPendingCapture()) return true;
  return false;
}

// With several cameras marked main, the one of lowest depth wins.
Camera* Camera::Main() {
  for (Camera* c : AllEnabled())
    if (c->main_) return c;
  return nullptr;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 p = gameObject()->Position();
  float ppu = PixelsPerUnit();
  // At size 10 a unit is 128 pixels, so the right edge, x = 1440, lies 720 / 128 = 5.625 units
  // right of the camera.
  return {p.x + (screen.x - kCanvasWidth * 0.5f) / ppu, p.y + (screen.y - kCanvasHeight * 0.5f) / ppu, 0};
}

// The inverse of ScreenToWorldPoint, with y upwards, whereas WorldView::ToCanvas has y downwards.
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 p = gameObject()->Position();
  float ppu = PixelsPerUnit();
  return {kCanvasWidth * 0.5f + (world.x - p.x) * ppu, kCanvasHeight * 0.5f + (world.y - p.y) * ppu};
}

WorldView Camera::ViewFor(Renderer* renderer) const {
  WorldView v;
  v.renderer = renderer;
  v.cameraPosition = gameObject()->Position().xy();
  v.pixelsPerUnit = PixelsPerUnit();
  return v;
}

void Camera::RenderOnce(TexturePtr target, std::function<void(const TexturePtr&)> finished) {
  // A second request before the first is taken replaces both its target and its callback.
  captureTarget_ = target ? std::move(target) : Texture::Create(kCanvasWidth, kCanvasHeight, "capture");
  captureDone_ = std::move(finished);
}

bool Camera::TakeCapture(TexturePtr& target, std::function<void(const TexturePtr&)>& finished) {
  if (!captureTarget_) return false;
  target = std::move(captureTarget_);
  finished = std::move(captureDone_);
  captureTarget_ = nullptr;
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  captureDone_ = nullptr;
  return true;
}

namespace {

// A camera as prefab data describes it.
struct CameraDef {
  float orthographicSize = 10;
  Color background{0.19f, 0.30f, 0.47f, 1};
  bool main = true;
  int depth = 0;
};

const PrefabFields<CameraDef>& CameraFields() {
  using F = PrefabFields<CameraDef>;
  static const F fields = {
      F::Member("orthographicSize", &CameraDef::orthographicSize),
      F::Member("background", &CameraDef::background),
      F::Member("main", &CameraDef::main),
      F::Member("depth", &CameraDef::depth),
  };
  return fields;
}

}  // namespace

void Camera::RegisterPrefabType() {
  ComponentTypes::Register(
      "Camera",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* camera = node.AddComponent<Camera>();
        const CameraDef def = CameraFields().Read(fields);
        camera->SetOrthographicSize(def.orthographicSize);
        camera->SetBackground(def.background);
        camera->SetMain(def.main);
        camera->SetDepth(def.depth);
      },
      CameraFields().Names());
}

}  // namespace eng
