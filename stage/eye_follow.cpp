/*
 * Shifts two eyeballs from their rest places towards a target on each fixed step. StartEyeFollow
 * just stores the target and the flag, FixedUpdate does the moving, and EndEyeFollow puts the eyes
 * back. Offsets are added to the stored rest places, not to the current ones, so the eyes never
 * drift; those places must be set before following starts.
 */
#include "stage/eye_follow.h"

#include <algorithm>

#include "platform/content/prefab.h"

namespace parlor {

std::optional<eng::Vec3> EyeFollow::EyeOffset(eng::Vec3 target, eng::Vec3 center) {
  const eng::Vec3 d = target - center;
  const float length = d.Length();
  // Guards the division below, since a target on the centre has length 0.
  if (length <= 1e-6f) return std::nullopt;
  // The shift is 0.3 long whatever the distance, before y is limited. For d (3, 4, 0) the length
  // is 5 and o is (0.18, 0.24, 0), which the clamp turns into (0.18, 0.1, 0).
  eng::Vec3 o = d * (0.3f / length);
  o.y = std::clamp(o.y, -0.1f, 0.1f);
  return o;
}

void EyeFollow::StartEyeFollow(eng::GameObject* _targetGo) {
  targetGo = _targetGo;
  isActive = true;
}

void EyeFollow::EndEyeFollow() {
  isActive = false;
  if (eng::GameObject* eye = leftEye.Get()) eye->SetLocalPosition(leftEyeOriPos);
  if (eng::GameObject* eye = rightEye.Get()) eye->SetLocalPosition(rightEyeOriPos);
}

void EyeFollow::FixedUpdate() {
  eng::GameObject* target = targetGo.Get();
  // When the target is gone the eyes stay where they were last put until EndEyeFollow runs.
  if (!isActive || !target) return;
  const std::optional<eng::Vec3> offset = EyeOffset(target->Position(), centerPos);
  if (!offset) return;
  const eng::Vec3 o = *offset;
  if (eng::GameObject* eye = leftEye.Get()) eye->SetLocalPosition(leftEyeOriPos + o);
  if (eng::GameObject* eye = rightEye.Get()) eye->SetLocalPosition(rightEyeOriPos + o);
}

void EyeFollow::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("EyeFollow",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
                                   auto* eyes = node.AddComponent<EyeFollow>();
                                   eng::Vec2 center = eyes->centerPos.xy();
                                   f.Read("centerPos", center);
                                   eyes->centerPos = {center.x, center.y, 0};
                                   // The rest place is read as the linker resolves the path, so
                                   // the eyeball must not have been moved by then.
                                   linker.Reference(&node, f, "leftEye", [eyes](eng::GameObject* o) {
                                     eyes->leftEye = o;
                                     eyes->leftEyeOriPos = o->LocalPosition();
                                   });
                                   linker.Reference(&node, f, "rightEye", [eyes](eng::GameObject* o) {
                                     eyes->rightEye = o;
                                     eyes->rightEyeOriPos = o->LocalPosition();
                                   });
                                 });
}

}  // namespace parlor
