/*
 * Carries a component's enabled state, routines and removal, leaning on its owner and the owner's
 * world. Calls made without an owner mostly do nothing, and Destroy queues the component with the
 * world instead of deleting it.
 */
#include "platform/scene/component.h"

#include "platform/base/guard.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace eng {

Component::~Component() {
  if (owner_ && owner_->world_) {
    World* w = owner_->world_;
    if (worldIndex_ < w->components_.size() && w->components_[worldIndex_] == this) {
      // The slot is emptied rather than erased, so the indices other components hold stay right.
      w->components_[worldIndex_] = nullptr;
      w->componentsDirty_ = true;
    }
    StopAllRoutines();
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object just the flag changes; AwakeAndEnable reads it when the object becomes
  // active.
  if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) return;
  if (enabled) {
    owner_->AwakeAndEnable(this);
  } else if (enabledCalled_) {
    // Cleared before the hook, so a nested call cannot run OnDisable twice.
    enabledCalled_ = false;
    Guarded("OnDisable", [&] { OnDisable(); });
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->world_) return {};
  return owner_->world_->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (owner_ && owner_->world_) owner_->world_->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (!owner_ || !owner_->world_) return;
  // Walks a copy, so the loop holds even if stopping a routine edits routineIds_.
  auto ids = routineIds_;
  for (uint32_t id : ids) owner_->world_->Routines().Stop(RoutineHandle{id});
}

void Component::Destroy() {
  if (destroying_ || !owner_) return;
  destroying_ = true;
  owner_->world_->QueueDestroy(this);
}

}  // namespace eng
