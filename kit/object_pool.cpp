#include "kit/object_pool.h"

#include "kit/game_root.h"
#include "platform/content/prefab.h"

namespace parlor {

eng::GameObject* ObjectPool::TakeFree(const std::string& key, eng::GameObject* parent, eng::Vec3 localPosition) {
  auto it = cache.find(key);
  if (it == cache.end()) return nullptr;
  for (auto& entry : it->second) {
    eng::GameObject* candidate = entry.Get();
    if (candidate && !candidate->ActiveSelf() && !candidate->IsDestroying()) {
      // The position is applied before the move, so it lands right only under the same parent.
      candidate->SetLocalPosition(localPosition);
      candidate->SetParent(parent, true);
      candidate->SetName(key);
      candidate->SetActive(true);
      return candidate;
    }
  }
  return nullptr;
}

void ObjectPool::Adopt(const std::string& key, eng::GameObject* object, eng::Vec3 localPosition) {
  object->SetLocalPosition(localPosition);
  object->SetName(key);
  cache[key].push_back(eng::Handle<eng::GameObject>(object));
  object->SetActive(true);
}

eng::GameObject* ObjectPool::CreateObject(const std::string& key, const eng::GameObject& go, eng::GameObject* parent,
                                          eng::Vec3 localPosition) {
  if (eng::GameObject* free = TakeFree(key, parent, localPosition)) return free;
  eng::GameObject* object = eng::GameObject::Instantiate(go, parent);
  Adopt(key, object, localPosition);
  return object;
}

eng::GameObject* ObjectPool::CreateObject(const std::string& key, const std::string& prefabPath,
                                          eng::GameObject* parent, eng::Vec3 localPosition) {
  if (eng::GameObject* free = TakeFree(key, parent, localPosition)) return free;
  eng::GameObject* object = eng::Prefab::Instantiate(prefabPath, parent);
  Adopt(key, object, localPosition);
  return object;
}

void ObjectPool::CollectObject(eng::GameObject* go) {
  if (go) go->SetActive(false);
}

void ObjectPool::CollectObject(eng::GameObject* go, float delay) {
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) return;
  eng::Handle<eng::GameObject> handle(go);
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
  std::vector<std::string> keys;
  for (const auto& [key, list] : cache) keys.push_back(key);
  for (const auto& key : keys) Clear(key);
}

size_t ObjectPool::CountOf(const std::string& key) const {
  auto it = cache.find(key);
  return it == cache.end() ? 0 : it->second.size();
}

}  // namespace parlor
