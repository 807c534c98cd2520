#pragma once
#include <optional>

#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/game_object.h"

namespace parlor {

// Moves both eyeballs a little towards a target object while following is on.
class EyeFollow : public YaSingleMono<EyeFollow> {
 public:
  bool isActive = false;
  eng::Handle<eng::GameObject> leftEye, rightEye;
  eng::Vec3 centerPos;
  eng::Vec3 leftEyeOriPos, rightEyeOriPos;
  eng::Handle<eng::GameObject> targetGo;

  void Init() {}
  void StartEyeFollow(eng::GameObject* _targetGo);
  void EndEyeFollow();
  // How far the eyeballs move for a target at `target` seen from `center`; nothing for a target at the
  // centre itself, which gives no direction.
  static std::optional<eng::Vec3> EyeOffset(eng::Vec3 target, eng::Vec3 center);

  // The prefab component "EyeFollow": the eyeballs by path (their rest places are where they are) and
  // "centerPos".
  static void RegisterPrefabType();

 protected:
  void FixedUpdate() override;
};

}  // namespace parlor
