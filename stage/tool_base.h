#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/arg_tuple.h"
#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"
#include "platform/world2d/skeleton_animation.h"
#include "stage/drawable_ext.h"
#include "stage/target_layer.h"

namespace parlor {

// Base of the makeup tools: binding to the character's layers, the start and end places, focusing the
// stage on a layer, the dotted outline, opening and closing the eyes, keeping a dragged tool on screen,
// and the per-character record of finished steps. Every tween and timed call a tool starts dies with it.
class ToolBase : public YaSingleMono<ToolBase> {
 public:
  eng::Vec3 startPos{20, 10, 0};
  eng::Vec3 endPos{8, 10, 0};
  TargetLayer* layer = nullptr;
  eng::Handle<eng::SkeletonAnimation> toolAnimation;
  int hdCount = 0;
  bool IsCanDrag = false;
  eng::Vec3 vecDragOffect{0, 0, 0};
  eng::Vec3 focusOnLayerOffset{0, 4, 0};
  // The outline on screen, shared by every tool.
  static inline eng::Handle<eng::GameObject> dotLineRect;

  virtual void InitTool(ArgTuplePtr tuple);
  virtual void OnDrag();
  virtual int GetStepCount() { return 1; }
  // The surfaces one stroke of this tool paints; undo and clear work on all of them together.
  virtual std::vector<eng::Handle<DrawableExt>> PaintSurfaces() const { return {}; }
  // Takes back the latest stroke on every surface; false when there is none to take back.
  bool UndoStroke();
  // Starts the painting step afresh: clear masks, nothing to undo.
  void ClearStep();
  // Whether a surface of this tool takes strokes now (false while arriving, between eyes and once done).
  bool Painting() const;
  // How many strokes an undo can still take back.
  std::size_t UndoDepth() const;
  // The bytes every surface's kept strokes hold together.
  std::size_t UndoBytes() const;

  void OpenUpEye();
  void CloseEye();
  static void OpenUpEye(const TargetLayer& layers);
  static void CloseEye(const TargetLayer& layers);

  void FocusOnLayer(const LayerRef& target, float duration, std::function<void()> callback, bool showDot, bool isOffset,
                    eng::Vec3 offset);
  void FocusResize(float size, float duration, std::function<void()> callback);
  // Shared: zooms the level base back to 1 at the world origin; the stage owns these tweens, so they
  // finish even when the tool that asked is gone.
  static void FocusReset(float duration, std::function<void()> callback);
  void ResizeThenFocus(const LayerRef& target, float size);
  eng::GameObject* LoadDotLineRect(const LayerRef& target, bool isOffset);
  // An outline around each piece of the layer that stands apart (both cheeks), gone together.
  eng::GameObject* LoadDotLinePieces(const LayerRef& target, bool isOffset);
  static void ClearDotLineRect();
  void DragAreaControl();
  // A world position held inside the visible area of a camera of that size on a screen of that aspect.
  static eng::Vec3 ClampToArea(eng::Vec3 position, float orthographicSize, float aspect);
  static eng::GameObject* PointerUIObject(const std::string& name);

  // The finished-step record, kept per character in the preference store.
  static bool YanXianFinished();
  static void SetYanXianFinished(bool value);
  static bool YanYingFinished();
  static void SetYanYingFinished(bool value);
  static bool JiaJieMaoFinished();
  static void SetJiaJieMaoFinished(bool value);
  static bool ShuangYanPiFinished();
  static void SetShuangYanPiFinished(bool value);
  static bool MianBuZhuangShiFinished();
  static void SetMianBuZhuangShiFinished(bool value);
  static void ResetAll();

  // How many tweens this tool has running (tests show that none outlives it).
  size_t RunningTweens() const;

 protected:
  void FixedUpdate() override;
  void OnDestroy() override;

  // Call as a stroke starts, so that it can be taken back.
  void BeginStroke();
  // A debug line with the base surface's painted share and the undo history's size.
  void LogShare(const std::string& after) const;
  // Keeps a tween this tool started so that it dies with the tool.
  eng::Tween Track(eng::Tween tween);
  // A callback that runs only while this tool is alive.
  std::function<void()> Guarded(std::function<void()> callback);
  // Plays a tool animation when the tool has one.
  void PlayAnimation(const std::string& name, bool loop);
  // The pointer's world position under the main camera.
  static eng::Vec3 PointerWorld();
  // The finished look's moment: a burst over the painted surfaces, a chime and her happy reaction.
  void CelebrateLook() const;
  // How far the brush is held off the pointer: `touchLift` lifts it out from under a finger, a mouse
  // covers nothing and paints right under its pointer.
  static eng::Vec2 PointerLift(eng::Vec2 touchLift);

 private:
  std::vector<eng::Tween> tweens_;
};

}  // namespace parlor
