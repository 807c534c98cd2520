#include "stage/layers_loader.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "stage/layers_loader_with_group.h"

namespace parlor {
namespace {

using Json = nlohmann::ordered_json;

// Each value as text, then as a decimal number (a number or a text holding one).
bool ReadNumber(const Json& attachment, const char* key, float& out, std::string& error) {
  auto it = attachment.find(key);
  if (it == attachment.end()) {
    error = std::string("attachment lacks \"") + key + "\"";
    return false;
  }
  std::string text = it->is_string() ? it->get<std::string>() : it->dump();
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) {
    error = std::string("\"") + key + "\" is not a decimal number: " + text;
    return false;
  }
  return true;
}

bool ReadRect(const Json& a, eng::Rect& r, std::string& error) {
  return ReadNumber(a, "x", r.x, error) && ReadNumber(a, "y", r.y, error) && ReadNumber(a, "width", r.w, error) &&
         ReadNumber(a, "height", r.h, error);
}

const Json* Skins(const Json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("skins") || !doc["skins"].is_object()) {
    error = "the layer template is not a JSON object with \"skins\"";
    return nullptr;
  }
  return &doc["skins"];
}

}  // namespace

bool LayersLoader::LoadTemplatePsdJson(const std::string& text, float& basePixelWidth, float& basePixelHeight,
                                       std::map<std::string, eng::Rect>& rects, std::string& error) {
  basePixelWidth = 1440;
  basePixelHeight = 2800;
  rects.clear();
  Json doc = Json::parse(text, nullptr, false);
  const Json* skins = Skins(doc, error);
  if (!skins) return false;
  if (!skins->contains("default") || !(*skins)["default"].is_object()) {
    error = "the layer template has no \"default\" skin";
    return false;
  }
  for (const auto& [slot, attachments] : (*skins)["default"].items()) {
    if (!attachments.is_object()) continue;
    for (const auto& [name, a] : attachments.items()) {
      if (name.find("child") != std::string::npos) continue;
      eng::Rect r;
      if (!ReadRect(a, r, error)) {
        error = "attachment \"" + name + "\": " + error;
        return false;
      }
      if (!rects.emplace(name, r).second) {
        error = "attachment \"" + name + "\" appears twice";
        return false;
      }
    }
  }
  return true;
}

bool LayersLoaderWithGroup::LoadTemplatePsdJson(const std::string& text, std::vector<Group>& groups, std::string& error) {
  groups.clear();
  Json doc = Json::parse(text, nullptr, false);
  const Json* skins = Skins(doc, error);
  if (!skins) return false;
  for (const auto& [skin, slots] : skins->items()) {
    if (skin == "default" || !slots.is_object()) continue;
    Group group{skin, {}};
    for (const auto& [slot, attachments] : slots.items()) {
      auto info = std::make_shared<SpriteInfo>();
      info->name = slot;
      if (!attachments.is_object()) continue;
      for (const auto& [name, a] : attachments.items()) {
        auto path = a.find("name");
        if (path == a.end()) {
          error = "attachment \"" + name + "\" lacks \"name\"";
          return false;
        }
        info->path = path->is_string() ? path->get<std::string>() : path->dump();
        if (!ReadRect(a, info->rect, error)) {
          error = "attachment \"" + name + "\": " + error;
          return false;
        }
        group.spritesInfo.push_back(info);
      }
    }
    groups.push_back(std::move(group));
  }
  return true;
}

}  // namespace parlor
