/*
 * Turns resource paths into files under one root folder and loads texts, pictures, sprites,
 * atlases and sounds from them. The loaders find their files through FileFor, which yields nothing
 * for a path that SafeJoin refuses. LoadSprite and LoadAtlas build on LoadTexture, so they share
 * its picture cache, while texts, atlases and sounds are looked up afresh on each call. Root,
 * pictures and parsed borders sit in one static cache that SetRoot replaces as a whole.
 */
#include "platform/content/resources.h"

#include "platform/base/json.h"
#include "platform/base/json_field_reader.h"
#include "platform/base/log.h"
#include "platform/render/png_codec.h"
#include "platform/services/file_system.h"

namespace eng {
namespace {

struct Cache {
  std::string root;
  std::map<std::string, TexturePtr> textures;
  // Empty until the first "UI/" sprite asks for a border; an empty object afterwards means the
  // file was looked for and gave none.
  std::optional<Json> borders;
};

Cache& C() {
  static Cache cache;
  return cache;
}

// Borders of the screen pictures: {"<name>": {"border": [left, top, right, bottom]}}.
IntRect BorderFor(const std::string& path) {
  // Tests for a prefix: rfind from position 0 can match only at the start. Other pictures get the
  // empty border without the border file being read.
  if (path.rfind("UI/", 0) != 0) return {};
  if (!C().borders) {
    auto text = Resources::LoadText("UI/ui");
    // A missing file counts as an empty object and stays silent. Text that doesn't parse becomes a
    // null Json, which fails the object test below and is logged. Either result is stored, so the
    // file is read and reported once per root.
    Json doc = text ? ParseJson(*text).value_or(Json()) : Json::object();
    if (!doc.is_object()) {
      Log::Error("resource \"UI/ui\" is not a JSON object; screen pictures get no borders");
      doc = Json::object();
    }
    C().borders = doc;
  }
  // Drops "UI/", so "UI/shop/icon" is looked up as "shop/icon", folders included.
  const std::string name = path.substr(3);
  auto it = C().borders->find(name);
  if (it == C().borders->end() || !it->is_object()) return {};
  auto b = it->value("border", Json());
  if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() || !b[2].is_number() ||
      !b[3].is_number()) {
    Log::Error("resource \"UI/ui\": the border of \"" + name + "\" is not four numbers");
    return {};
  }
  return {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
}

}  // namespace

std::string Resources::Root() { return C().root.empty() ? FileSystem::AssetsDir() + "/Resources" : C().root; }

void Resources::SetRoot(std::string folder) {
  // Clears before the root is set, as the new Cache would wipe it. Pictures and borders of the old
  // folder must go too, since they are keyed by path alone. Textures held elsewhere live on.
  C() = Cache{};
  C().root = std::move(folder);
}

std::optional<std::string> Resources::FileFor(const std::string& path, const std::string& extension) {
  return FileSystem::SafeJoin(Root(), path + extension);
}

bool Resources::Exists(const std::string& path, const std::string& extension) {
  auto file = FileFor(path, extension);
  return file && FileSystem::Exists(*file);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  // The bare path comes first, so a caller may pass a full file name. The directory test lets
  // "UI/ui" reach "UI/ui.json" even where a folder "UI/ui" exists.
  for (const char* ext : {"", ".json", ".txt"}) {
    auto file = FileFor(path, ext);
    if (file && FileSystem::Exists(*file) && !FileSystem::IsDirectory(*file)) return FileSystem::ReadText(*file);
  }
  return std::nullopt;
}

TexturePtr Resources::LoadTexture(const std::string& path) {
  if (auto it = C().textures.find(path); it != C().textures.end()) return it->second;
  auto file = FileFor(path, ".png");
  if (!file) {
    Log::Error("picture \"" + path + "\" lies outside the resources folder");
    return nullptr;
  }
  std::string error;
  // The texture gets the resource path as its name, not the file's location.
  TexturePtr texture = Texture::FromPngFile(*file, path, error);
  if (!texture) {
    Log::Error("picture \"" + path + "\" could not be loaded (" + error + "); showing a placeholder");
    texture = Sprite::Placeholder(path)->Texture();
  }
  // Placeholders are cached as well: a broken picture is logged once, and its file isn't tried
  // again until the entry is dropped.
  C().textures[path] = texture;
  return texture;
}

SpritePtr Resources::LoadSprite(const std::string& path) {
  TexturePtr texture = LoadTexture(path);
  // A failed load is told by the texture's name, because LoadTexture gives a non-null placeholder.
  // Such sprites skip the border lookup.
  if (!texture || texture->Name().ends_with("(missing)")) return Sprite::Placeholder(path);
  // The sprite is named after the last path part. Without a slash rfind gives npos, and npos + 1
  // wraps to 0, which keeps the whole path.
  auto sprite = Sprite::FromTexture(texture, path.substr(path.rfind('/') + 1));
  sprite->SetBorder(BorderFor(path));
  return sprite;
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(const std::string& path) {
  auto atlas = std::make_shared<SpriteAtlas>(path.substr(path.rfind('/') + 1));
  // LoadText adds the ending, so "SpriteAtlas/items" is read from "SpriteAtlas/items.atlas.json".
  auto text = LoadText(path + ".atlas");
  Json doc = text ? ParseJson(*text).value_or(Json()) : Json();
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    Log::Error("sprite atlas \"" + path + "\" is missing or not a JSON object with \"sprites\"");
    return atlas;
  }
  std::vector<std::string> faults;
  const std::string source = "sprite atlas \"" + path + "\"";
  JsonFieldReader fields(doc, source, "", faults);
  std::string folder = path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
  std::string picture = atlas->Name() + ".png";
  fields.Read("texture", picture);
  // LoadTexture appends ".png" itself, so "items.png" is cut to "items". The picture is sought in
  // the atlas's own folder.
  if (picture.size() > 4 && picture.ends_with(".png")) picture.resize(picture.size() - 4);
  TexturePtr texture = LoadTexture(folder + picture);
  for (auto& [name, s] : doc["sprites"].items()) {
    JsonFieldReader sprite(s, source, "/sprites/" + name, faults);
    // The readers share one fault list. Comparing its size before and after shows whether this
    // sprite's own fields were faulty, whatever earlier sprites added.
    const std::size_t faultsBefore = faults.size();
    std::vector<int> rect;
    Vec2 pivot{0.5f, 0.5f};
    sprite.Read("rect", rect);
    sprite.Read("pivot", pivot);
    const bool ok = faults.size() == faultsBefore && rect.size() == 4;
    IntRect r = ok ? IntRect{rect[0], rect[1], rect[2], rect[3]} : IntRect{};
    // A rect that sticks out is changed by the intersection: in a 64 by 64 texture, {60, 0, 8, 8}
    // shrinks to {60, 0, 4, 8} and is refused. The sprite's name still enters the atlas, with a
    // placeholder.
    if (!ok || r.Empty() || !texture || r.Intersect(IntRect{0, 0, texture->Width(), texture->Height()}) != r) {
      Log::Error(source + ": sprite \"" + name + "\" has no valid rect inside its texture");
      atlas->Add(Sprite::Placeholder(name));
      continue;
    }
    atlas->Add(std::make_shared<Sprite>(name, texture, r, pivot));
  }
  for (const std::string& fault : faults) Log::Error(fault);
  return atlas;
}

AudioClipPtr Resources::LoadAudio(const std::string& path) {
  for (const char* ext : {".wav", ".ogg", ".mp3"}) {
    auto file = FileFor(path, ext);
    // Only finds the file: the clip carries the resource path and the file name, and no sound is
    // decoded here. With several formats present, .wav wins over .ogg, and .ogg over .mp3.
    if (file && FileSystem::Exists(*file)) return std::make_shared<AudioClip>(AudioClip{path, *file});
  }
  Log::Error("sound \"" + path + "\" not found");
  return nullptr;
}

size_t Resources::UnloadUnused() {
  // A count of 1 is the cache's own reference. A dropped picture is read from disk again at its
  // next load; the result is how many were dropped.
  return std::erase_if(C().textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace eng
