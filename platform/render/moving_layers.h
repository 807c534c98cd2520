#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/render/draw_command.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace eng {

class WorkerPool;

// Large layers resized together while they move (a zoom of the character, her slide in), drawn as one
// picture: the layers are composed once at their pictures' own size and that picture is resized each
// frame, so a moving frame resizes and blends each pixel once instead of once a layer. Such a frame
// differs from the layers resized one by one by rounding (their places within half a picture pixel, the
// composed colours where they are nearly clear): it is on screen for one frame of motion only. A frame that
// keeps still draws every layer from its copy as before.
class MovingLayers {
 public:
  struct Run {
    size_t first = 0, count = 0;  // the draws of the frame it stands for (count 0: none)
    TexturePtr picture;           // straight alpha, like a texture read from a file
    Rect to;                      // canvas pixels
    IntRect clip;
  };
  // The run of `frame` to draw as one picture, composed on `pool` unless kept from an earlier frame:
  // consecutive unflipped resized draws in one clip at one scale, among which those that `moved` since
  // the last frame and are resized without copies resize over a million pixels.
  Run Find(const std::vector<DrawCommand>& frame, const std::function<bool(const DrawCommand&)>& moved,
           WorkerPool& pool);
  // Frees the composed picture (a frame without a moving run keeps none).
  void Drop();

 private:
  struct Layer {
    uint64_t texture_id = 0, version = 0;
    IntRect from;
    Vec2 at;  // picture pixels from the first layer's place
    Rgba8 tint;
  };
  static bool Joins(const DrawCommand& first, const DrawCommand& d);
  std::vector<Layer> Layers(const std::vector<DrawCommand>& frame, size_t first, size_t count) const;
  void Compose(const std::vector<DrawCommand>& frame, size_t first, const std::vector<Layer>& layers, WorkerPool& pool);

  std::vector<Layer> layers_;  // those composed
  std::vector<Layer> last_;    // those of the last frame's run
  TexturePtr picture_;
  IntRect box_;      // the composed picture's place, its pixels from the first layer's place
  float scale_ = 1;  // its pixels to a layer picture's
};

}  // namespace eng
