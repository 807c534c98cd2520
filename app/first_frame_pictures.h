#pragma once
#include <thread>
#include <vector>

#include "platform/render/texture.h"

namespace eng {
class World;
class UiSystem;
}  // namespace eng

namespace parlor {

// Decodes the pictures a freshly built scene shows first, on the worker pool, while the main thread opens
// the window: the two take about as long, and the first frame then only resamples and draws.
class FirstFramePictures {
 public:
  FirstFramePictures() = default;
  ~FirstFramePictures() { Finish(); }
  FirstFramePictures(const FirstFramePictures&) = delete;

  // Lists what the scene's first frame draws (drawing nothing) and starts decoding it. The main thread
  // must not touch the scene's pictures until Finish.
  void Start(eng::World& world, const eng::UiSystem& ui);
  // Waits until they are decoded.
  void Finish();
  size_t Count() const { return pictures_.size(); }

 private:
  std::vector<eng::TexturePtr> pictures_;
  std::thread thread_;
};

}  // namespace parlor
