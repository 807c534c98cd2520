#include "platform/scene/prefab_linker.h"

#include "platform/scene/game_object.h"

namespace eng {

void PrefabLinker::Later(GameObject* from, std::string path, std::function<void(GameObject*)> bind) {
  pending_.push_back({from, std::move(path), std::move(bind)});
}

void PrefabLinker::Reference(GameObject* from, JsonFieldReader& fields, std::string_view name,
                             std::function<void(GameObject*)> bind) {
  std::string path;
  fields.Read(name, path);
  if (fields.Has(name) && !path.empty()) Later(from, std::move(path), std::move(bind));
}

GameObject* PrefabLinker::Walk(GameObject* from, const std::string& path) {
  GameObject* at = from;
  size_t start = 0;
  // For "../Icon" the first part climbs to the parent and the second looks up Icon there; climbing
  // above a root gives null and ends the walk.
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") at = at->Parent();
    else if (!part.empty() && part != ".") at = at->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

void PrefabLinker::Resolve(const std::string& source, std::vector<std::string>& errors) {
  // A callback must not queue further references, as that would grow pending_ under this loop.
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

}  // namespace eng
