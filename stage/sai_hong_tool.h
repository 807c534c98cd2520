#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "stage/drawable_ext.h"
#include "stage/tool_base.h"

namespace parlor {

// The blush tool: a soft round brush that paints both cheeks through one surface in the mixed colour;
// when the cheeks are covered the level's printed blush gives way to the painted one and the tool leaves.
class SaiHongTool : public ToolBase {
 public:
  eng::Vec3 DragOffset{0, 0, 0};
  bool isDragging = false;
  // This tool's own flag, apart from the base's field of the same name.
  bool IsCanDrag = false;
  eng::Handle<DrawableExt> drawable_BeiJing;
  // Arriving, painting, gone.
  std::vector<eng::AudioClipPtr> sounds;
  eng::Color colorBeiJing;

  void InitTool(ArgTuplePtr tuple) override;
  std::vector<eng::Handle<DrawableExt>> PaintSurfaces() const override { return {drawable_BeiJing}; }
  void MoveIn();
  void MoveOut();
  void Drag();
  // Ends a stroke in progress without judging it: the sound stops, the tool idles.
  void AbandonStroke();

 protected:
  void Update() override;

 private:
  eng::AudioClipPtr Sound(size_t index) const { return index < sounds.size() ? sounds[index] : nullptr; }
};

}  // namespace parlor
