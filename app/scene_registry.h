#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace parlor {

// Named scenes the game can start with (--scene NAME); "game" is the game itself.
class SceneRegistry {
 public:
  using Builder = std::function<void(eng::World&)>;
  static void Register(const std::string& name, Builder builder);
  static const Builder* Find(const std::string& name);
  static std::vector<std::string> Names();

 private:
  static std::map<std::string, Builder>& Scenes();
};

}  // namespace parlor
