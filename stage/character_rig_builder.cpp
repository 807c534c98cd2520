#include "stage/character_rig_builder.h"

#include <map>
#include <optional>

#include "platform/services/file_system.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/render/png_codec.h"
#include "platform/render/sprite.h"
#include "platform/world2d/sprite_renderer.h"

namespace parlor {

namespace {

struct LayerEntry {
  std::string name, png, parent;
  float x = 0, y = 0, w = 0, h = 0;
  int order = 0;
  bool visible = true;
};

std::optional<LayerEntry> ReadEntry(const eng::Json& j, size_t index, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = "layer " + std::to_string(index) + ": " + what;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("must be an object");
  LayerEntry e;
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return fail("needs a \"name\"");
  e.name = j["name"].get<std::string>();
  if (e.name.find('/') != std::string::npos) return fail("the name \"" + e.name + "\" may not hold '/'");
  if (!j.contains("png") || !j["png"].is_string()) return fail("\"" + e.name + "\" needs a \"png\"");
  e.png = j["png"].get<std::string>();
  for (auto [key, out] : {std::pair{"x", &e.x}, {"y", &e.y}, {"w", &e.w}, {"h", &e.h}}) {
    if (!j.contains(key) || !j[key].is_number()) return fail("\"" + e.name + "\" needs a number \"" + key + "\"");
    *out = j[key].get<float>();
  }
  if (j.contains("order") && j["order"].is_number_integer()) e.order = j["order"].get<int>();
  if (j.contains("visible") && j["visible"].is_boolean()) e.visible = j["visible"].get<bool>();
  if (j.contains("parent") && j["parent"].is_string()) e.parent = j["parent"].get<std::string>();
  return e;
}

eng::SpritePtr LoadPicture(const std::string& relative) {
  std::optional<std::string> path = eng::FileSystem::SafeJoin(eng::FileSystem::AssetsDir() + "/Resources", relative);
  std::string error = "the path leaves the resources folder";
  if (path) {
    // Decoded when first shown: most variants stay hidden for a whole level.
    if (eng::TexturePtr texture = eng::Texture::FromPngFile(*path, relative, error))
      return eng::Sprite::FromTexture(texture, relative);
  }
  eng::Log::Error("character: picture \"" + relative + "\": " + error);
  return eng::Sprite::Placeholder(relative);
}

}  // namespace

std::string CharacterRigBuilder::LayersPath() {
  return eng::FileSystem::AssetsDir() + "/art/" + kCharacterName + "/layers.json";
}

CharacterRig CharacterRigBuilder::Build(eng::GameObject* parent, const std::string& layersPath, std::string& error) {
  std::optional<std::string> text = eng::FileSystem::ReadText(layersPath);
  if (!text) {
    error = "cannot read " + layersPath;
    eng::Log::Error("character: " + error);
    return {};
  }
  return BuildFromText(parent, *text, layersPath, error);
}

CharacterRig CharacterRigBuilder::BuildFromText(eng::GameObject* parent, const std::string& layersText,
                                                const std::string& file, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = file + ": " + what;
    eng::Log::Error("character: " + error);
    return CharacterRig{};
  };
  std::string parseError;
  std::optional<eng::Json> json = eng::ParseJson(layersText, &parseError);
  if (!json) return fail(parseError);
  if (!json->is_object() || !json->contains("layers") || !(*json)["layers"].is_array())
    return fail("needs a \"layers\" list");
  const eng::Json& canvas = json->value("canvas", eng::Json::object());
  const float canvasW = canvas.value("w", 0.f), canvasH = canvas.value("h", 0.f);
  if (canvasW <= 0 || canvasH <= 0) return fail("needs a \"canvas\" with a positive \"w\" and \"h\"");

  std::vector<LayerEntry> entries;
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < (*json)["layers"].size(); ++i) {
    std::optional<LayerEntry> entry = ReadEntry((*json)["layers"][i], i, parseError);
    if (!entry) return fail(parseError);
    if (!byName.emplace(entry->name, entries.size()).second) return fail("two layers are named \"" + entry->name + "\"");
    entries.push_back(std::move(*entry));
  }

  CharacterRig rig;
  eng::GameObject* levelBase = eng::GameObject::Create("LevelBase", parent);
  eng::GameObject* level = eng::GameObject::Create(kCharacterName, levelBase);
  eng::GameObject* root = eng::GameObject::Create(kCharacterName, level);
  rig = {levelBase, level, root};

  // Objects first, at the root, so that a parent listed after its child is already there.
  const float ppu = eng::Sprite::kPixelsPerUnit;
  std::vector<eng::GameObject*> objects;
  std::map<std::string, eng::GameObject*> groups;
  for (const LayerEntry& e : entries) {
    eng::GameObject* object = eng::GameObject::Create(e.name, root);
    const float cx = e.x + e.w / 2, cy = e.y + e.h / 2;
    object->SetLocalPosition({(cx - canvasW / 2) / ppu, (canvasH / 2 - cy) / ppu, 0});
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->SetSprite(LoadPicture(e.png));
    sprite->SetSortingOrder(e.order);
    objects.push_back(object);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const LayerEntry& e = entries[i];
    if (e.parent.empty()) continue;
    eng::GameObject* parentObject = nullptr;
    if (auto it = byName.find(e.parent); it != byName.end() && it->second != i) {
      parentObject = objects[it->second];
      for (eng::GameObject* up = parentObject; up; up = up->Parent())
        if (up == objects[i]) {
          rig.levelBase->DestroyImmediate();
          return fail("the layers \"" + e.name + "\" and \"" + e.parent + "\" are each other's parent");
        }
    } else {
      auto [group, added] = groups.emplace(e.parent, nullptr);
      if (added) group->second = eng::GameObject::Create(e.parent, root);
      parentObject = group->second;
    }
    objects[i]->SetParent(parentObject, true);
  }
  for (size_t i = 0; i < entries.size(); ++i) objects[i]->SetActive(entries[i].visible);
  return rig;
}

}  // namespace parlor
