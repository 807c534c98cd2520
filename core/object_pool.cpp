#include "core/object_pool.h"

#include "core/game_root.h"

namespace parlor {

eng::GameObject* ObjectPool::CreateObject(const std::string& key, const eng::GameObject& go, eng::GameObject* parent,
                                          eng::Vec3 localPosition) {
  eng::GameObject* object = nullptr;
  if (auto it = cache.find(key); it != cache.end()) {
    for (auto& entry : it->second) {
      eng::GameObject* candidate = entry.Get();
      if (candidate && !candidate->ActiveSelf() && !candidate->IsDestroying()) {
        object = candidate;
        break;
      }
    }
  }
  if (object) {
    // The position is applied before the move, so it lands right only under the same parent.
    object->SetLocalPosition(localPosition);
    object->SetParent(parent, true);
    object->SetName(key);
  } else {
    object = eng::GameObject::Instantiate(go, parent);
    object->SetLocalPosition(localPosition);
    object->SetName(key);
    cache[key].push_back(eng::Handle<eng::GameObject>(object));
  }
  object->SetActive(true);
  return object;
}

void ObjectPool::CollectObject(eng::GameObject* go) {
  if (go) go->SetActive(false);
}

void ObjectPool::CollectObject(eng::GameObject* go, float delay) {
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) return;
  // The object may be destroyed during the delay; the handle then gives null, which CollectObject
  // ignores.
  eng::Handle<eng::GameObject> handle(go);
  // Pool, handle and delay are parameters because a coroutine copies those into its frame.
  // Captures would stay in the temporary lambda, which is gone once this statement ends.
  root->StartRoutine([](ObjectPool* pool, eng::Handle<eng::GameObject> h, float d) -> eng::Routine {
    co_await eng::WaitSeconds{d};
    pool->CollectObject(h.Get());
  }(this, handle, delay));
}

void ObjectPool::Clear(const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end()) return;
  for (auto& entry : it->second)
    if (eng::GameObject* o = entry.Get()) o->Destroy();
  cache.erase(it);
}

void ObjectPool::ClearAll() {
  // Clear erases from the map, which would invalidate the iterator of a loop running over it, so
  // the keys are copied first.
  std::vector<std::string> keys;
  for (const auto& [key, list] : cache) keys.push_back(key);
  for (const auto& key : keys) Clear(key);
}

// Counts entries, whether in use, free or already destroyed; dead handles stay listed until Clear.
size_t ObjectPool::CountOf(const std::string& key) const {
  auto it = cache.find(key);
  return it == cache.end() ? 0 : it->second.size();
}

}  // namespace parlor
