#include "platform/content/prefab.h"

#include <map>

#include "platform/scene/game_object.h"
#include "platform/base/log.h"
#include "platform/content/prefab_components.h"
#include "platform/content/resources.h"
#include "platform/world2d/sprite_renderer.h"

namespace eng {
namespace {

std::map<std::string, Prefab::Factory>& Factories() {
  static std::map<std::string, Prefab::Factory> factories;
  return factories;
}

void EnsureEngineComponents() {
  static bool done = [] {
    PrefabComponents::RegisterAll(Factories());
    return true;
  }();
  (void)done;
}

Vec3 ReadVec3(const Prefab::Json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() < 2) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}

GameObject* BuildNode(const Prefab::Json& node, GameObject* parent, const std::string& source, const std::string& where,
                      std::vector<std::string>& errors, PrefabLinker& linker) {
  if (!node.is_object()) {
    errors.push_back(source + ": node " + where + " is not an object");
    return nullptr;
  }
  std::string name = node.value("name", std::string("GameObject"));
  std::string here = where.empty() ? name : where + "/" + name;
  GameObject* o = GameObject::Create(name, parent);
  // Built inactive: every component wakes once its node is complete and shown, never before.
  o->SetActive(false);
  try {
    if (auto t = node.find("transform"); t != node.end() && t->is_object()) {
      o->SetLocalPosition(ReadVec3(t->value("position", Prefab::Json()), {}));
      o->SetLocalScale(ReadVec3(t->value("scale", Prefab::Json()), Vec3::One()));
      o->SetLocalRotation(t->value("rotation", 0.f));
    }
  } catch (const std::exception& e) {
    errors.push_back(source + ": transform of " + here + ": " + e.what());
  }
  if (auto comps = node.find("components"); comps != node.end()) {
    for (const auto& c : *comps) {
      std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      auto f = Factories().find(type);
      if (f == Factories().end()) {
        errors.push_back(source + ": " + here + ": unknown component type \"" + type + "\"");
        continue;
      }
      try {
        f->second(*o, c, linker);
      } catch (const std::exception& e) {
        errors.push_back(source + ": " + here + ": component \"" + type + "\": " + e.what());
      }
    }
  }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const auto& k : *kids) BuildNode(k, o, source, here, errors, linker);
  // The root waits until its references are bound (see Build).
  if (!where.empty()) o->SetActive(node.value("active", true));
  return o;
}

}  // namespace

void PrefabLinker::Later(GameObject* from, std::string path, std::function<void(GameObject*)> bind) {
  pending_.push_back({from, std::move(path), std::move(bind)});
}

GameObject* PrefabLinker::Walk(GameObject* from, const std::string& path) {
  GameObject* at = from;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..")
      at = at->Parent();
    else if (!part.empty() && part != ".")
      at = at->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

void PrefabLinker::Resolve(const std::string& source, std::vector<std::string>& errors) {
  for (auto& p : pending_) {
    GameObject* target = Walk(p.from, p.path);
    if (!target) {
      errors.push_back(source + ": " + p.from->Name() + ": reference \"" + p.path + "\" leads to no node");
      continue;
    }
    p.bind(target);
  }
  pending_.clear();
}

void Prefab::RegisterComponent(const std::string& type, Factory factory) {
  EnsureEngineComponents();
  Factories()[type] = std::move(factory);
}

bool Prefab::HasComponentType(const std::string& type) {
  EnsureEngineComponents();
  return Factories().count(type) != 0;
}

GameObject* Prefab::Build(const Json& node, GameObject* parent, const std::string& source, std::vector<std::string>& errors) {
  EnsureEngineComponents();
  PrefabLinker linker;
  GameObject* root = BuildNode(node, parent, source, "", errors, linker);
  linker.Resolve(source, errors);
  if (root) root->SetActive(node.value("active", true));
  return root;
}

GameObject* Prefab::Instantiate(const std::string& path, GameObject* parent) {
  auto text = Resources::LoadText(path + ".prefab");
  std::string parseError;
  std::optional<Json> doc = text ? ParseJson(*text, &parseError) : std::nullopt;
  std::vector<std::string> errors;
  GameObject* root = nullptr;
  if (!text)
    errors.push_back("prefab \"" + path + "\" not found");
  else if (!doc)
    errors.push_back("prefab \"" + path + "\" is not JSON (" + parseError + ")");
  else if (!doc->is_object())
    errors.push_back("prefab \"" + path + "\" is not a JSON object");
  else
    root = Build(*doc, parent, "prefab \"" + path + "\"", errors);
  for (const auto& e : errors) Log::Error(e);
  if (!root) {
    root = GameObject::Create(path.substr(path.rfind('/') + 1) + " (missing)", parent);
    root->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Placeholder(path));
  }
  return root;
}

}  // namespace eng
