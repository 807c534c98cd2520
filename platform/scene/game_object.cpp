/*
 * Implements the scene tree: ownership, active state, transforms and destruction. A parent owns
 * its children and the world owns the roots, so moving an object means moving its unique_ptr.
 * Active state flows down through RefreshActive, which wakes or disables components before it
 * visits children. World transforms are worked out from the parent chain on each call, with
 * nothing cached. Destroy marks the subtree and queues its top with the world, while
 * DestroyImmediate runs the hooks and then deletes.
 */
#include "platform/scene/game_object.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/base/guard.h"
#include "platform/scene/world.h"

namespace eng {
namespace {

// 2D affine transforms as [a b c d tx ty]: x' = a x + c y + tx, y' = b x + d y + ty.
void Multiply(const float l[6], const float r[6], float out[6]) {
  // Collected in a temporary, so `out` may be the same array as `l` or `r`. The product applies
  // `r` first, then `l`.
  float m[6];
  m[0] = l[0] * r[0] + l[2] * r[1];
  m[1] = l[1] * r[0] + l[3] * r[1];
  m[2] = l[0] * r[2] + l[2] * r[3];
  m[3] = l[1] * r[2] + l[3] * r[3];
  m[4] = l[0] * r[4] + l[2] * r[5] + l[4];
  m[5] = l[1] * r[4] + l[3] * r[5] + l[5];
  for (int i = 0; i < 6; ++i) out[i] = m[i];
}

void Identity(float m[6]) { m[0] = 1, m[1] = 0, m[2] = 0, m[3] = 1, m[4] = 0, m[5] = 0; }

Vec2 Apply(const float m[6], Vec2 p) { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }

Vec2 ApplyInverse(const float m[6], Vec2 p) {
  const float det = m[0] * m[3] - m[2] * m[1];
  // A scale of zero flattens the plane and has no inverse, so the origin is returned instead of
  // dividing by almost nothing.
  if (std::fabs(det) < 1e-12f) return {0, 0};
  const float x = p.x - m[4], y = p.y - m[5];
  return {(m[3] * x - m[2] * y) / det, (-m[1] * x + m[0] * y) / det};
}

}  // namespace

GameObject::GameObject(std::string name, World* world) : name_(std::move(name)), world_(world) {}

GameObject::~GameObject() {
  // Cleared by hand because ~Component reads owner_->world_, which must still be intact at that
  // point.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World* world = parent ? parent->world_ : World::Current();
  assert(world && "no world to create objects in");
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), world));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // Starting with the parent's state means components attached later wake at once under an
    // active parent and wait under an inactive one.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    world->AdoptRoot(std::move(object));
  }
  return raw;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  GameObject* copy = Create(original.name_, parent);
  copy->localPosition_ = original.localPosition_;
  copy->localScale_ = original.localScale_;
  copy->localRotation_ = original.localRotation_;
  // Inactive while it is assembled, so every component wakes with its siblings in place.
  copy->activeSelf_ = false;
  copy->activeInHierarchy_ = false;
  for (const auto& c : original.components_) {
    if (c->destroying_) continue;
    if (auto cloned = c->Clone()) copy->Attach(std::move(cloned));
  }
  for (const auto& child : original.children_)
    if (!child->destroying_) Instantiate(*child, copy);
  copy->SetActive(original.activeSelf_);
  return copy;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  // Taken before Register; ~Component uses this index to find its slot in the world's list.
  c->worldIndex_ = world_->components_.size();
  world_->Register(c);
  // Stored before waking, so Awake can already find the component on its object.
  components_.push_back(std::move(component));
  if (activeInHierarchy_ && !destroying_) AwakeAndEnable(c);
}

void GameObject::AwakeAndEnable(Component* c) {
  if (!c->awoken_) {
    // Set before the hook, so a nested activation does not run Awake again.
    c->awoken_ = true;
    Guarded("Awake", [&] { c->Awake(); });
  }
  // Tested after Awake, which may itself have disabled or destroyed the component or deactivated
  // the object.
  if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_ && !c->destroying_) {
    c->enabledCalled_ = true;
    Guarded("OnEnable", [&] { c->OnEnable(); });
  }
}

void GameObject::DisableComponent(Component* c) {
  // Outside the enabledCalled_ test, so a disabled component's routines stop as well when its
  // object is deactivated.
  c->StopAllRoutines();
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    Guarded("OnDisable", [&] { c->OnDisable(); });
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Descendants depend on this object through this value alone, so no change here ends the walk.
  // Switching on a child of an inactive parent stops at this line.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Hooks may add components or children: walk by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (now) AwakeAndEnable(c);
    else DisableComponent(c);
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the walk
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) assert(p != this && "cannot parent an object under itself");
  // World values are read while the old parent is still linked; afterwards they would be measured
  // against the new one.
  const Vec3 worldPos = Position();
  const Vec3 worldScale = LossyScale();
  const float worldRot = Rotation();

  // Holds ownership between the two lists; without it, erasing the old entry would delete this
  // object.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        self = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else {
    self = world_->ReleaseRoot(this);
  }
  assert(self);
  parent_ = parent;
  if (parent) parent->children_.push_back(std::move(self));
  else world_->AdoptRoot(std::move(self));

  if (worldPositionStays) {
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    // World scale 6 under a parent of scale 2 becomes local 3; under a parent of scale zero the
    // world value is kept as it is.
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    localRotation_ = worldRot - (parent ? parent->Rotation() : 0.f);
    SetPosition(worldPos);
  }
  // Left until the links and transform are settled, because it may run hooks that read them.
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
  if (!parent_) {
    for (size_t i = 0; i < world_->roots_.size(); ++i)
      if (world_->roots_[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  const int from = SiblingIndex();
  // A negative index means last, and a large one is clamped to last.
  int to = index < 0 ? static_cast<int>(list.size()) - 1 : std::min(index, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto moved = std::move(list[from]);
  list.erase(list.begin() + from);
  // The list is one shorter after the erase, so `to` is the final position: moving A to 2 in A B C
  // D gives B C D, then B C A D.
  list.insert(list.begin() + to, std::move(moved));
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/a//b" equals "a/b", and an empty path returns this object.
    if (name.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : node->children_) {
      // The first living child with the name wins; a later namesake is not tried if the rest of
      // the path fails.
      if (child->name_ == name && !child->destroying_) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Begins with the root's own name, whereas Find starts below its object: "Root/A/B" is reached
  // from the root by "A/B".
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void GameObject::ParentMatrix(float m[6]) const {
  if (parent_) parent_->WorldMatrix(m);
  else Identity(m);
}

void GameObject::WorldMatrix(float m[6]) const {
  const float rad = localRotation_ * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Scale, then rotation, then translation. Turned by 90 degrees with scale (2, 1), the local
  // point (1, 0) lands at (0, 2) from the position.
  const float local[6] = {c * localScale_.x, s * localScale_.x, -s * localScale_.y,
                          c * localScale_.y, localPosition_.x,  localPosition_.y};
  float parent[6];
  ParentMatrix(parent);
  Multiply(parent, local, m);
}

Vec3 GameObject::Position() const {
  float parent[6];
  ParentMatrix(parent);
  const Vec2 p = Apply(parent, localPosition_.xy());
  float z = localPosition_.z;
  // Depth is a plain sum up the chain, untouched by scale and rotation; SetPosition subtracts the
  // same terms.
  for (const GameObject* o = parent_; o; o = o->parent_) z += o->localPosition_.z;
  return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 world) {
  float parent[6];
  ParentMatrix(parent);
  const Vec2 p = ApplyInverse(parent, world.xy());
  float z = world.z;
  for (const GameObject* o = parent_; o; o = o->parent_) z -= o->localPosition_.z;
  localPosition_ = {p.x, p.y, z};
}

Vec3 GameObject::LossyScale() const {
  Vec3 s = localScale_;
  // A product per axis that ignores rotation, so it is not exact under a turned parent with uneven
  // scale.
  for (const GameObject* o = parent_; o; o = o->parent_) s = s.Scale(o->localScale_);
  return s;
}

float GameObject::Rotation() const {
  float r = localRotation_;
  // The sum of degrees is not wrapped: 270 under 180 gives 450.
  for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return r;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  float m[6];
  WorldMatrix(m);
  return Apply(m, local);
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  float m[6];
  WorldMatrix(m);
  return ApplyInverse(m, world);
}

void GameObject::MarkDestroying() {
  destroying_ = true;
  // The whole subtree is marked at once, so Find and Instantiate pass over it before the queued
  // deletion happens.
  for (auto& child : children_) child->MarkDestroying();
}

void GameObject::Destroy() {
  if (destroying_) return;
  MarkDestroying();
  world_->QueueDestroy(this);
}

void GameObject::RunDestroyHooks() {
  destroying_ = true;
  // Children go first, so their OnDestroy still finds the parent's components in place.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (activeInHierarchy_) DisableComponent(c);
    c->StopAllRoutines();
    if (c->awoken_) {
      // Cleared before the hook, so a second pass skips OnDestroy; a component that was not awoken
      // gets none.
      c->awoken_ = false;
      Guarded("OnDestroy", [&] { c->OnDestroy(); });
    }
  }
}

void GameObject::DestroyImmediate() {
  // Hooks run through the whole subtree before anything is deleted.
  RunDestroyHooks();
  if (parent_) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        siblings.erase(it);  // deletes this
        return;
      }
    }
  } else {
    world_->ReleaseRoot(this).reset();
  }
}

}  // namespace eng
