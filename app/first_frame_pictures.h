#pragma once
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/texture.h"

namespace eng {
class Renderer;
class World;
class UiSystem;
}  // namespace eng

namespace parlor {

// Decodes the pictures a freshly built scene shows first and resizes them to the sizes it shows them at, on
// the worker pool, while the main thread opens the window: the two take about as long, and the first frame
// then only draws.
class FirstFramePictures {
 public:
  FirstFramePictures() = default;
  ~FirstFramePictures() { Finish(nullptr); }
  FirstFramePictures(const FirstFramePictures&) = delete;

  // Lists what the scene's first frame draws (drawing nothing) and starts decoding it, and resizing it when
  // `resizedCopies` (a GPU resizes pictures itself). The main thread must not touch the scene's pictures
  // until Finish.
  void Start(eng::World& world, const eng::UiSystem& ui, bool resizedCopies = true);
  // Waits until they are ready; `into` (the renderer that draws the first frame, if any) takes the
  // resized copies.
  void Finish(eng::Renderer* into);
  size_t Count() const { return pictures_.size(); }

 private:
  std::vector<eng::TexturePtr> pictures_;
  std::unique_ptr<eng::Renderer> recorder_;
  std::thread thread_;
};

}  // namespace parlor
