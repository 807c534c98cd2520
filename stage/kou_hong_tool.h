#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "stage/drawable_ext.h"
#include "stage/tool_base.h"

namespace parlor {

// The lipstick tool: paints the lips in one pass through three surfaces (base, shadow, highlight);
// when the base is done the bare mouth goes, the lipstick stays and the tool leaves.
class KouHongTool : public ToolBase {
 public:
  eng::Vec3 DragOffset{0, 0, 0};
  bool isDragging = false;
  // This tool's own flag, apart from the base's field of the same name.
  bool IsCanDrag = false;
  eng::Handle<DrawableExt> drawable_BeiJing, drawable_YinYing, drawable_GaoGuang;
  // Arriving, painting, gone.
  std::vector<eng::AudioClipPtr> sounds;
  eng::Color colorBeiJing, colorYinYing;

  void InitTool(ArgTuplePtr tuple) override;
  std::vector<eng::Handle<DrawableExt>> PaintSurfaces() const override {
    return {drawable_BeiJing, drawable_YinYing, drawable_GaoGuang};
  }
  void MoveIn();
  void MoveOut();
  void RecordPositionWhenTap();
  void Drag();
  // Ends a stroke in progress without judging it: the guide closes, the sound stops, the tool idles.
  void AbandonStroke();

 protected:
  void Update() override;

 private:
  eng::AudioClipPtr Sound(size_t index) const { return index < sounds.size() ? sounds[index] : nullptr; }
};

}  // namespace parlor
