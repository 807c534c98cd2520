/*
 * Runs the scene one frame at a time. Tick works out a bounded time step, then goes through the
 * phase hooks, the component walks, the routines and the tweens in a fixed order. Roots own the
 * object tree, while components_ is a flat list of raw pointers that ForEachLive walks and that
 * may hold null slots. Destroy requests are queued as handles and carried out by RunDestroys just
 * before the render hooks.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>

#include "platform/base/guard.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/scene/tween_service.h"
#include "platform/services/http_client.h"

namespace eng {

World::World() : routines_(std::make_unique<RoutineRunner>()), tweens_(std::make_unique<TweenService>()) {
  if (!current_) current_ = this;
  // The first service of every frame: finished HTTP transfers run their callbacks before native messages.
  AddHook(FramePhase::Services, [] { HttpClient::Main().Poll(); });
  Time::now_ = 0;
  Time::deltaTime_ = 0;
  Time::frameCount_ = 0;
}

World::~World() {
  // Objects go while the routine and tween services still exist, since component code run by their
  // destruction can reach both.
  Clear();
  tweens_.reset();
  routines_.reset();
  if (current_ == this) current_ = nullptr;
}

void World::Clear() {
  while (!roots_.empty()) roots_.back()->DestroyImmediate();
  pendingObjects_.clear();
  pendingComponents_.clear();
  components_.clear();
}

void World::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::ReleaseRoot(GameObject* object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == object) {
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

// "A/B/C" looks for a root named A and hands it "B/C". The first live root of that name decides; a
// later one with the same name is not tried.
GameObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != rootName || root->IsDestroying()) continue;
    if (slash == std::string_view::npos) return root.get();
    return root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

int World::AddHook(FramePhase phase, Hook hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void World::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
  // Copy: a hook may add or remove hooks.
  auto hooks = hooks_;
  // A hook removed during this pass still runs in it, and one added waits for a later pass.
  for (auto& h : hooks)
    if (h.phase == phase) Guarded("Frame hook", h.hook);
}

void World::QueueDestroy(GameObject* object) { pendingObjects_.push_back(Handle<GameObject>(object)); }
void World::QueueDestroy(Component* component) { pendingComponents_.push_back(Handle<Component>(component)); }

template <class F>
void World::ForEachLive(F&& f) {
  // The count is taken once, so components registered during the walk wait for the next one;
  // indexing keeps working when the vector reallocates.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && !c->destroying_ && c->enabled_ && c->owner_->activeInHierarchy_) f(c);
  }
}

void World::Tick(float deltaSeconds) {
  const float dt = paused_ ? 0.f : std::clamp(deltaSeconds, 0.f, Time::kMaxDeltaTime);
  ++Time::frameCount_;
  Time::now_ += dt;
  Time::deltaTime_ = dt;

  // Hosts and scripts queue pointer samples in the input phase; the pointer state is then set for the frame.
  RunHooks(FramePhase::Input);
  Input::BeginFrame();
  RunHooks(FramePhase::Services);

  // If the fixed step were 0.02, a frame of 0.05 would run two steps and carry 0.01 over. The
  // tolerance keeps rounding from putting a due step off to the next frame.
  fixedAccumulator_ += dt;
  while (fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ForEachLive([](Component* c) {
      if (c->started_) Guarded("FixedUpdate", [&] { c->FixedUpdate(); });
    });
  }

  RunHooks(FramePhase::UiEvents);

  ForEachLive([](Component* c) {
    if (!c->started_) {
      // Set before the call, so Start is tried only once. The check after it is needed because
      // Start may disable or destroy its own component.
      c->started_ = true;
      Guarded("Start", [&] { c->Start(); });
      if (c->destroying_ || !c->enabled_ || !c->owner_->activeInHierarchy_) return;
    }
    Guarded("Update", [&] { c->Update(); });
  });

  routines_->RunFramePass();
  tweens_->Update(dt);

  ForEachLive([](Component* c) {
    if (c->started_) Guarded("LateUpdate", [&] { c->LateUpdate(); });
  });

  routines_->RunEndOfFramePass();
  RunDestroys();
  RunHooks(FramePhase::Render);
}

void World::RunDestroys() {
  // Destroy hooks may queue more destroys: keep going until the queues are empty.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Moved out first, so OnDestroy can queue more without disturbing this loop; those wait for
    // the next round.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c) continue;
      GameObject* owner = c->owner_;
      if (owner->activeInHierarchy_) owner->DisableComponent(c);
      c->StopAllRoutines();
      if (c->awoken_) {
        c->awoken_ = false;
        Guarded("OnDestroy", [&] { c->OnDestroy(); });
      }
      auto& list = owner->components_;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
          list.erase(it);
          break;
        }
      }
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& h : objects)
      if (GameObject* o = h.Get()) o->DestroyImmediate();
  }
  if (componentsDirty_) {
    // Removing nulls shifts later components, so each stored index is rewritten to match its new
    // position.
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    componentsDirty_ = false;
  }
}

}  // namespace eng
