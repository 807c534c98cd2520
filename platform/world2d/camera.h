#pragma once
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/world2d/draw_list.h"

namespace eng {

// An orthographic camera over the world. The canvas is 1440 x 2560 and the main camera's size is 10, so
// one world unit is 128 canvas pixels. Screen points are canvas pixels with the origin at the bottom left.
class Camera : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  static constexpr int kCanvasWidth = 1440, kCanvasHeight = 2560;

  // The enabled camera marked main (the first one found), or null.
  static Camera* Main();
  static std::vector<Camera*> AllEnabled();

  float OrthographicSize() const { return size_; }
  void SetOrthographicSize(float size) { size_ = size > 0 ? size : size_; }
  Color Background() const { return background_; }
  void SetBackground(Color c) { background_ = c; }
  bool IsMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  float PixelsPerUnit() const { return kCanvasHeight / (2.f * size_); }

  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  WorldView ViewFor(class Renderer* renderer) const;

  // Renders the next frame once into `target` (resized to its own size, default the canvas) and then calls
  // `finished` with it; the camera shows nothing on screen for that capture.
  void RenderOnce(TexturePtr target, std::function<void(const TexturePtr&)> finished);
  bool HasPendingCapture() const { return static_cast<bool>(captureTarget_); }
  // Whether an enabled camera waits for its capture.
  static bool AnyPendingCapture();
  // The scene renderer takes the capture request.
  bool TakeCapture(TexturePtr& target, std::function<void(const TexturePtr&)>& finished);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float size_ = 10.f;
  Color background_ = {0.19f, 0.30f, 0.47f, 1};
  bool main_ = true;
  int depth_ = 0;
  TexturePtr captureTarget_;
  std::function<void(const TexturePtr&)> captureDone_;
};

}  // namespace eng
