#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/object.h"

namespace eng {

class GameObject;
class Routine;
struct RoutineHandle;

// Behaviour attached to a scene object. The world calls the hooks:
// Awake (once, when first active) -> OnEnable -> Start (before the first Update) -> Update /
// LateUpdate / FixedUpdate each frame -> OnDisable -> OnDestroy.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs a routine hosted by this component's object: it stops when the object is deactivated or
  // destroyed, or by its handle. The routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Removes this component at the end of the frame.
  void Destroy();

  // A copy for a cloned object (see GameObject::Instantiate); components that cannot be copied
  // return null and are left out of the clone.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 protected:
  Component() = default;
  // Copies settings only: the copy starts its own life (Awake, Start ...) on its own object.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineRunner;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroying_ = false;
  size_t worldIndex_ = 0;
  std::vector<uint32_t> routineIds_;
};

// Gives a component a Clone made by its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace eng
