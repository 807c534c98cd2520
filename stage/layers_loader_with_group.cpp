/*
 * Turns every object-valued skin except "default" into a named group of sprite records.
 */
#include "stage/layers_loader_with_group.h"

#include "stage/layer_template_reader.h"

namespace parlor {

using Json = LayerTemplateReader::Json;

bool LayersLoaderWithGroup::LoadTemplatePsdJson(const std::string& text, std::vector<Group>& groups,
                                                std::string& error) {
  groups.clear();
  std::optional<Json> doc = LayerTemplateReader::Parse(text, error);
  if (!doc) return false;
  const Json* skins = LayerTemplateReader::Skins(*doc, error);
  if (!skins) return false;
  for (const auto& [skin, slots] : skins->items()) {
    if (skin == "default" || !slots.is_object()) continue;
    Group group{skin, {}};
    for (const auto& [slot, attachments] : slots.items()) {
      // One record per slot, shared by its attachments: with attachments A then B, the group holds
      // two pointers to one record, whose path and rect are B's.
      auto info = std::make_shared<SpriteInfo>();
      info->name = slot;
      if (!attachments.is_object()) continue;
      for (const auto& [name, a] : attachments.items()) {
        auto path = a.find("name");
        if (path == a.end()) {
          error = "attachment \"" + name + "\" lacks \"name\"";
          return false;
        }
        // A "name" that is not a string is kept as its JSON text, so the number 7 gives "7".
        info->path = path->is_string() ? path->get<std::string>() : path->dump();
        if (!LayerTemplateReader::ReadRect(a, info->rect, error)) {
          error = "attachment \"" + name + "\": " + error;
          return false;
        }
        group.spritesInfo.push_back(info);
      }
    }
    // A group is added only once its skin is read in full, so a failure leaves just the earlier
    // skins' groups. A skin without attachments still gives an empty group.
    groups.push_back(std::move(group));
  }
  return true;
}

}  // namespace parlor
