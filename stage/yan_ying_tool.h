#pragma once
#include <array>

#include "platform/audio/audio_clip.h"
#include "stage/drawable_ext.h"
#include "stage/stage_screens.h"
#include "stage/tool_base.h"

namespace parlor {

// The eyeshadow tool: paints the closed right eye, then the left, each through four surfaces (base
// colour, shadow colour, main light, glitter); then the eyes open on the finished shadow.
class YanYingTool : public ToolBase {
 public:
  using Quartet = std::array<LayerRef, 4>;

  eng::Vec2 offset{0, 0};
  bool isDragging = false;
  bool isReady = false;
  int eyeIndex = 0;
  eng::AudioClipPtr sound;
  eng::Color colorBeiJing, colorYinYing;
  eng::Handle<DrawableExt> drawable_BeiJing, drawable_YinYing, drawable_GaoGuang, drawable_LiangPian;
  Quartet zhengDaYanYingLeft, zhengDaYanYingRight, biYanYingLeft, biYanYingRight;
  // Where the right eye is brought before the zoom, on top of the shared focus place.
  eng::Vec3 rightEyeFocusOffset{-5, 0, 0};

  void InitTool(ArgTuplePtr tuple) override;
  std::vector<eng::Handle<DrawableExt>> PaintSurfaces() const override {
    return {drawable_BeiJing, drawable_YinYing, drawable_GaoGuang, drawable_LiangPian};
  }
  virtual void MoveIn();
  void MoveOut();
  void SwitchToLeftEye();
  void FinishPainting();
  void InitTargetLayerList();

  // The tints of one eye: sprite tints of the closed and open base and shadow layers, material tints
  // of the closed ones.
  static void ApplyEyeTints(const Quartet& closed, const Quartet& open, eng::Color colorBeiJing,
                            eng::Color colorYinYing);

 protected:
  void Update() override;

 private:
  void InitPaintOn(const Quartet& closed);
  // Ends a stroke in progress without judging it: the guide closes, the sound stops, the tool idles.
  void AbandonStroke(StageScreens* screens);
  void PlayPaintSound();
  void StopPaintSound();
};

}  // namespace parlor
