#pragma once
#include <map>
#include <string>
#include <vector>

#include "kit/singleton.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/game_object.h"

namespace parlor {

// Recycles scene objects by key: an inactive pooled object is free, so returning one is deactivating it.
class ObjectPool : public Singleton<ObjectPool> {
 public:
  eng::GameObject* CreateObject(const std::string& key, const eng::GameObject& go, eng::GameObject* parent,
                                eng::Vec3 localPosition);
  // As above, with a new object built from the prefab at `prefabPath` (screen controls live in prefabs,
  // which copying a template would lose).
  eng::GameObject* CreateObject(const std::string& key, const std::string& prefabPath, eng::GameObject* parent,
                                eng::Vec3 localPosition);
  void CollectObject(eng::GameObject* go);
  void CollectObject(eng::GameObject* go, float delay);
  void Clear(const std::string& key);
  void ClearAll();

  size_t CountOf(const std::string& key) const;

 private:
  friend class Singleton<ObjectPool>;
  ObjectPool() = default;

  eng::GameObject* TakeFree(const std::string& key, eng::GameObject* parent, eng::Vec3 localPosition);
  void Adopt(const std::string& key, eng::GameObject* object, eng::Vec3 localPosition);

  // Entries are handles: an object destroyed with its parent reads as null and is skipped.
  std::map<std::string, std::vector<eng::Handle<eng::GameObject>>> cache;
};

}  // namespace parlor
