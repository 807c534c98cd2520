#pragma once
#include <memory>
#include <string>
#include <vector>

namespace parlor {

// Reads a scene's files ahead of building it, a few each frame, and keeps the pictures alive until the
// scene has been built from the warm cache.
class ScenePreload {
 public:
  // The game scene's prefabs, pictures and configuration files.
  static ScenePreload ForGameScene();
  // Reads the next `count` files; true once every file has been read.
  bool Step(int count);
  bool Finished() const { return next_ >= files_.size(); }
  size_t FileCount() const { return files_.size(); }
  float Progress() const { return files_.empty() ? 1.f : static_cast<float>(next_) / static_cast<float>(files_.size()); }

 private:
  std::vector<std::string> files_;
  size_t next_ = 0;
  std::vector<std::shared_ptr<const void>> kept_;
};

}  // namespace parlor
