/*
 * Builds trees of game objects from JSON. Instantiate loads and parses a file and hands it to
 * Build, which makes the nodes from the root down, then binds the references between them, and
 * only then activates the root. Faults are gathered as text along the way, so one bad component or
 * child does not stop the rest; Build leaves them to its caller, while Instantiate logs them.
 */
#include "platform/content/prefab.h"

#include <map>

#include "platform/base/log.h"
#include "platform/content/prefab_components.h"
#include "platform/content/resources.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/sprite_renderer.h"

namespace eng {
namespace {

void EnsureEngineComponents() {
  // The static's initialiser runs once, on first use. RegisterAll must not come back through
  // Prefab::RegisterComponent, which would enter this initialisation again while it is still
  // running.
  static bool done = [] {
    PrefabComponents::RegisterAll();
    return true;
  }();
  (void)done;
}

GameObject* BuildNode(const Prefab::Json& node, GameObject* parent, const std::string& source, const std::string& where,
                      std::vector<std::string>& errors, std::vector<std::string>& notes, PrefabLinker& linker) {
  if (!node.is_object()) {
    // Nothing has been created yet, and the loop over children ignores the null, so the siblings
    // are still built.
    errors.push_back(source + ": node " + where + " is not an object");
    return nullptr;
  }
  std::string name = "GameObject";
  // The name is read ahead by a reader of its own, because the messages of the main reader below
  // carry it. An empty `where` marks the root; a child "Icon" of the root "Card" gets "Card" as
  // `where` and "Card/Icon" as `here`.
  JsonFieldReader(node, source + ": " + (where.empty() ? "the root" : where), "", errors).Read("name", name);
  std::string here = where.empty() ? name : where + "/" + name;
  GameObject* o = GameObject::Create(name, parent);
  // Built inactive: every component wakes once its node is complete and shown, never before.
  o->SetActive(false);
  JsonFieldReader fields(node, source + ": " + here, "", errors, &notes);
  bool active = true;
  fields.Skip("name");
  fields.Read("active", active);
  if (auto transform = fields.Object("transform")) {
    // A field left out of the transform takes these defaults.
    Vec3 position, scale = Vec3::One();
    float rotation = 0;
    transform->Read("position", position);
    transform->Read("scale", scale);
    transform->Read("rotation", rotation);
    transform->Finish();
    o->SetLocalPosition(position);
    o->SetLocalScale(scale);
    o->SetLocalRotation(rotation);
  }
  // These two are walked by hand below; skipping them keeps Finish from reporting them as unread.
  fields.Skip("components");
  fields.Skip("children");
  fields.Finish();
  if (auto comps = node.find("components"); comps != node.end()) {
    for (const auto& c : *comps) {
      std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      const ComponentTypes::Factory* factory = ComponentTypes::Find(type);
      if (!factory) {
        errors.push_back(source + ": " + here + ": unknown component type \"" + type + "\"");
        continue;
      }
      JsonFieldReader componentFields(c, source + ": " + here + ": component \"" + type + "\"", "", errors, &notes);
      componentFields.Skip("type");
      // A game component's factory may still throw; it ends that component, not the build.
      try {
        (*factory)(*o, componentFields, linker);
        componentFields.Finish();
      } catch (const std::exception& e) {
        errors.push_back(source + ": " + here + ": component \"" + type + "\": " + e.what());
      }
    }
  }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const auto& k : *kids) BuildNode(k, o, source, here, errors, notes, linker);
  // The root waits until its references are bound (see Build).
  if (!where.empty()) o->SetActive(active);
  return o;
}

}  // namespace

void Prefab::RegisterComponent(const std::string& type, Factory factory) {
  EnsureEngineComponents();
  ComponentTypes::Register(type, std::move(factory));
}

bool Prefab::HasComponentType(const std::string& type) {
  EnsureEngineComponents();
  return ComponentTypes::Find(type) != nullptr;
}

GameObject* Prefab::Build(const Json& node, GameObject* parent, const std::string& source,
                          std::vector<std::string>& errors) {
  EnsureEngineComponents();
  PrefabLinker linker;
  // A member no component reads is most likely misspelt: worth a warning, not a refusal.
  std::vector<std::string> notes;
  GameObject* root = BuildNode(node, parent, source, "", errors, notes, linker);
  for (const std::string& note : notes) Log::Warning(note);
  // Has to come after the whole tree is built, so that a reference can reach any node, and before
  // the root is activated, so that components wake with their references bound.
  linker.Resolve(source, errors);
  // Only a literal false keeps the root inactive; a missing member or a value of another type
  // counts as active.
  if (root) root->SetActive(!node.contains("active") || node["active"] != false);
  return root;
}

GameObject* Prefab::Instantiate(const std::string& path, GameObject* parent) {
  auto text = Resources::LoadText(path + ".prefab");
  std::string parseError;
  // An absent text also leaves doc empty, so the checks below test text first to report the real
  // cause.
  std::optional<Json> doc = text ? ParseJson(*text, &parseError) : std::nullopt;
  std::vector<std::string> errors;
  GameObject* root = nullptr;
  if (!text) errors.push_back("prefab \"" + path + "\" not found");
  else if (!doc) errors.push_back("prefab \"" + path + "\" is not JSON (" + parseError + ")");
  else if (!doc->is_object()) errors.push_back("prefab \"" + path + "\" is not a JSON object");
  else root = Build(*doc, parent, "prefab \"" + path + "\"", errors);
  for (const auto& e : errors) Log::Error(e);
  // Reached only when there is no tree at all. A prefab with faulty components keeps what could be
  // built, and its errors are just logged.
  if (!root) {
    // "UI/Card" gives "Card (missing)". Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    root = GameObject::Create(path.substr(path.rfind('/') + 1) + " (missing)", parent);
    root->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Placeholder(path));
  }
  return root;
}

}  // namespace eng
