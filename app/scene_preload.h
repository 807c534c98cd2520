#pragma once
#include <cstdint>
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
  // Reads the next files, about `byteBudget` bytes of them (at least one file); true once all are read.
  bool Step(std::uintmax_t byteBudget);
  bool Finished() const { return next_ >= files_.size(); }
  size_t FileCount() const { return files_.size(); }
  float Progress() const {
    return files_.empty() ? 1.f : static_cast<float>(next_) / static_cast<float>(files_.size());
  }

 private:
  struct File {
    std::string name;
    std::uintmax_t bytes = 0;
  };
  std::vector<File> files_;
  size_t next_ = 0;
  std::vector<std::shared_ptr<const void>> kept_;
};

}  // namespace parlor
