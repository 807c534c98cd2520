#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"

namespace eng {

class TweenService;

// Points of the frame where services outside the scene plug in.
enum class FramePhase {
  Input,     // the host and scripts queue pointer samples (the world then applies them)
  Services,  // HTTP transfers (the world's own first hook), then native messages
  UiEvents,  // button clicks (on release), before Update so a click acts in the same frame
  Render,    // draw the frame
  Count
};

// The scene: root objects, the frame loop and the services bound to its objects.
// Frame order: input (then the pointer state), services (HTTP transfers first), fixed updates, UI events,
// Start + Update, routines, tweens, LateUpdate, end-of-frame waits, pending destroys, render.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;

  // The world new objects are created in. The first world made becomes current.
  static World* Current() { return current_; }
  void MakeCurrent() { current_ = this; }

  // Runs one frame that took `deltaSeconds` of game time (capped; 0 while paused).
  void Tick(float deltaSeconds);
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t index) const { return roots_[index].get(); }
  // An object by path from the roots ("GameRoot/Canvas/HomeUI"), or null.
  GameObject* Find(std::string_view path) const;
  // Destroys every object at once (scene change, shutdown).
  void Clear();

  RoutineRunner& Routines() { return *routines_; }
  TweenService& Tweens() { return *tweens_; }

  using Hook = std::function<void()>;
  // Adds a callback run at `phase` every frame; returns an id for RemoveHook.
  int AddHook(FramePhase phase, Hook hook);
  void RemoveHook(int id);

  size_t ComponentCount() const { return components_.size(); }

 private:
  friend class GameObject;
  friend class Component;

  void AdoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
  void Register(Component* c) { components_.push_back(c); }
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void RunHooks(FramePhase phase);
  void RunDestroys();
  template <class F>
  void ForEachLive(F&& f);

  static inline World* current_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;
  std::vector<Handle<GameObject>> pendingObjects_;
  std::vector<Handle<Component>> pendingComponents_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<TweenService> tweens_;
  struct HookEntry {
    int id;
    FramePhase phase;
    Hook hook;
  };
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
  double fixedAccumulator_ = 0;
  bool paused_ = false;
  bool componentsDirty_ = false;
};

}  // namespace eng
