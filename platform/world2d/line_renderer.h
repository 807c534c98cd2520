#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/world2d/world_drawable.h"

namespace eng {

// A polyline of a given width through world points (or points local to its object), solid or dashed.
class LineRenderer : public WorldDrawable {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  void SetPositions(std::vector<Vec2> points) { points_ = std::move(points); }
  const std::vector<Vec2>& Positions() const { return points_; }
  void SetLoop(bool loop) { loop_ = loop; }
  void SetUseWorldSpace(bool world) { worldSpace_ = world; }
  void SetWidth(float worldUnits) { width_ = worldUnits; }
  float Width() const { return width_; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Dashes of `dash` world units with `gap` between them; 0 gap draws a solid line.
  void SetDashes(float dash, float gap) {
    dash_ = dash;
    gap_ = gap;
  }

  // The pieces drawn, in world units (for tests and hit checks).
  std::vector<std::pair<Vec2, Vec2>> Segments() const;
  void Draw(const WorldView& view) override;

 private:
  std::vector<Vec2> points_;
  bool loop_ = false, worldSpace_ = true;
  float width_ = 0.05f;
  Color color_ = Color::White();
  float dash_ = 0.2f, gap_ = 0;
};

}  // namespace eng
