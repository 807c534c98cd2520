/*
 * Builds the character as a tree of scene objects from a JSON list of layers. The whole list is
 * checked before the first object is created; then one pass creates the layers, a second hangs
 * them under their parents and a third sets their visibility. A refused list gives an empty rig
 * with the reason in the error text, and the prefab component turns that into a fault of its own.
 */
#include "stage/character_rig_builder.h"

#include <map>
#include <optional>

#include "platform/base/json.h"
#include "platform/base/json_field_reader.h"
#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/render/png_codec.h"
#include "platform/render/sprite.h"
#include "platform/services/file_system.h"
#include "platform/world2d/sprite_renderer.h"

namespace parlor {

namespace {

// The position is the picture's top-left corner in canvas pixels, with y growing downwards. The
// defaults of order, visible and parent stand when the list leaves those members out.
struct LayerEntry {
  std::string name, png, parent;
  float x = 0, y = 0, w = 0, h = 0;
  int order = 0;
  bool visible = true;
};

// One entry of the layer list; a fault (naming its place) for a missing or malformed member.
std::optional<LayerEntry> ReadEntry(eng::JsonFieldReader& reader) {
  // The fault list is shared by the readers of all entries, so this entry is judged by whether the
  // count grew while it was read, not by whether the list is empty.
  const std::size_t faultsBefore = reader.FaultCount();
  LayerEntry e;
  for (const char* required : {"name", "png", "x", "y", "w", "h"})
    if (!reader.Has(required)) reader.AddFault(reader.PathOf(required), "missing; every layer needs one");
  reader.Read("name", e.name);
  reader.Read("png", e.png);
  reader.Read("x", e.x);
  reader.Read("y", e.y);
  reader.Read("w", e.w);
  reader.Read("h", e.h);
  reader.Read("order", e.order);
  reader.Read("visible", e.visible);
  reader.Read("parent", e.parent);
  // Asking Has first keeps a missing name from being reported a second time as an empty one.
  if (reader.Has("name") && e.name.empty()) reader.AddFault(reader.PathOf("name"), "is empty");
  // Layer paths in the character description use '/' between names, so a name holding one could
  // not be told from a path.
  if (e.name.find('/') != std::string::npos)
    reader.AddFault(reader.PathOf("name"), "the name \"" + e.name + "\" may not hold '/'");
  if (reader.FaultCount() != faultsBefore) return std::nullopt;
  return e;
}

// A picture that cannot be loaded does not stop the build: the reason is logged and a placeholder
// takes its place. The error text set at the start is the one logged when SafeJoin refuses the
// path.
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
  // `fault` names the file and the place already.
  auto refuse = [&](const std::string& fault) {
    error = fault;
    eng::Log::Error("character: " + error);
    return CharacterRig{};
  };
  auto fail = [&](const std::string& what) { return refuse(file + ": " + what); };
  std::string parseError;
  std::optional<eng::Json> json = eng::ParseJson(layersText, &parseError);
  if (!json) return fail(parseError);
  // The order of the tests matters: the member is looked up only once the value is known to be an
  // object that holds it.
  if (!json->is_object() || !json->contains("layers") || !(*json)["layers"].is_array())
    return fail("needs a \"layers\" list");
  std::vector<std::string> faults;
  eng::JsonFieldReader top(*json, file, "", faults);
  float canvasW = 0, canvasH = 0;
  if (auto canvas = top.Object("canvas")) {
    canvas->Read("w", canvasW);
    canvas->Read("h", canvasH);
  }
  if (!faults.empty()) return refuse(faults.front());
  // Both sizes start at 0, so a missing canvas or a missing side is refused here too. Layer
  // positions are measured from the canvas centre and need both.
  if (canvasW <= 0 || canvasH <= 0) return fail("needs a \"canvas\" with a positive \"w\" and \"h\"");

  std::vector<LayerEntry> entries;
  std::map<std::string, size_t> byName;
  const eng::Json& layers = (*json)["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i].is_object())
      return fail("/layers/" + std::to_string(i) + ": expected an object, found " +
                  eng::JsonFieldReader::Describe(layers[i]));
    eng::JsonFieldReader reader(layers[i], file, "/layers/" + std::to_string(i), faults);
    std::optional<LayerEntry> entry = ReadEntry(reader);
    if (!entry) return refuse(faults.front());
    // The index stored here is the layer's place in entries, and later in objects, so the two
    // lists must stay in the same order. A second layer of the same name would make a parent
    // reference ambiguous.
    if (!byName.emplace(entry->name, entries.size()).second)
      return fail("two layers are named \"" + entry->name + "\"");
    entries.push_back(std::move(*entry));
  }

  CharacterRig rig;
  // Three nested objects separate the transforms: the base is moved and scaled for focusing, the
  // level below it takes the prefab's offset, and the root carries the layers. The lower two share
  // one name, so tell them apart by depth.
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
    // Converts the top-left corner to a centre, measured from the middle of the canvas with y
    // upwards. On a 1000 x 2000 canvas, a layer at x 100, y 200 of size 300 x 400 has its centre
    // at (250, 400), which becomes (-250, 600) before the division by pixels per unit.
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
    // A layer that names itself as parent does not match here. It goes to the group branch and
    // ends up under a plain object of the same name.
    if (auto it = byName.find(e.parent); it != byName.end() && it->second != i) {
      parentObject = objects[it->second];
      // Walks up from the intended parent before linking; meeting the layer itself means the link
      // would close a loop. With A already under B, an entry putting B under A is caught when the
      // walk from A reaches B. Objects exist by now, so the whole tree is destroyed before
      // failing.
      for (eng::GameObject* up = parentObject; up; up = up->Parent())
        if (up == objects[i]) {
          rig.levelBase->DestroyImmediate();
          return fail("the layers \"" + e.name + "\" and \"" + e.parent + "\" are each other's parent");
        }
    } else {
      // A parent name that fits no layer stands for a plain group object under the root. The first
      // layer to name it creates it, and later ones share it.
      auto [group, added] = groups.emplace(e.parent, nullptr);
      if (added) group->second = eng::GameObject::Create(e.parent, root);
      parentObject = group->second;
    }
    // Positions were worked out against the root; the true keeps the layer at that place under its
    // new parent.
    objects[i]->SetParent(parentObject, true);
  }
  // Only listed layers are switched here, so the group objects stay as they were created.
  for (size_t i = 0; i < entries.size(); ++i) objects[i]->SetActive(entries[i].visible);
  return rig;
}

void CharacterRigBuilder::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("CharacterRig",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker&) {
                                   std::string error;
                                   CharacterRig rig = Build(&node, LayersPath(), error);
                                   // Build reports failure by an empty base. The fault is added to
                                   // the prefab's own reader, and the placement below is skipped
                                   // because there is nothing to place.
                                   if (!rig.levelBase) {
                                     f.AddFault("", "the character rig cannot be built: " + error);
                                     return;
                                   }
                                   float rootScale = 1, baseScale = 1;
                                   eng::Vec2 offset;
                                   bool baseActive = true;
                                   f.Read("rootScale", rootScale);
                                   f.Read("baseScale", baseScale);
                                   f.Read("offset", offset);
                                   f.Read("baseActive", baseActive);
                                   // The offset sits below the base, so baseScale shrinks it as
                                   // well: an offset of 1 with a baseScale of 0.7 moves the
                                   // character by 0.7. The two scales multiply on the layers, so a
                                   // rootScale of 2 then draws them at 1.4.
                                   rig.level->SetLocalPosition({offset.x, offset.y, 0});
                                   rig.characterRoot->SetLocalScale({rootScale, rootScale, 1});
                                   rig.levelBase->SetLocalScale({baseScale, baseScale, baseScale});
                                   rig.levelBase->SetActive(baseActive);
                                 });
}

}  // namespace parlor
