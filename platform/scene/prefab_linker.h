#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_field_reader.h"

namespace eng {

class GameObject;

// Ties a component's reference fields to other nodes once the whole tree exists. Paths are relative to
// the node that holds the component: "Icon/Lock" goes down, ".." up, "." is the node itself.
class PrefabLinker {
 public:
  void Later(GameObject* from, std::string path, std::function<void(GameObject*)> bind);
  // Reads the reference field `name` (a path) of `fields` and binds it like Later; nothing when absent.
  void Reference(GameObject* from, JsonFieldReader& fields, std::string_view name,
                 std::function<void(GameObject*)> bind);
  // Runs every binding; a path that leads nowhere is an error naming the source, node and path.
  void Resolve(const std::string& source, std::vector<std::string>& errors);
  static GameObject* Walk(GameObject* from, const std::string& path);

 private:
  struct Pending {
    GameObject* from;
    std::string path;
    std::function<void(GameObject*)> bind;
  };
  std::vector<Pending> pending_;
};

}  // namespace eng
