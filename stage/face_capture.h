#pragma once
#include <functional>
#include <memory>

#include "platform/render/texture.h"

namespace parlor {

class CanvasController;

// Her head as the stage shows her for a level, rendered once by the stage camera and kept for the level:
// the chat's round avatar. The stage need not show her meanwhile; she is on stage for the one capture.
class FaceCapture {
 public:
  using Done = std::function<void(const eng::TexturePtr& face)>;
  // The side of the square picture, in pixels.
  static constexpr int kSide = 256;

  // Her face on level `level` to `done`: at once when this level's is kept, else on the next frame.
  // False (logged) when the stage has no camera or no character, or its camera is busy with a capture.
  bool Capture(CanvasController& stage, int level, Done done);
  // The kept face, null unless `level` was captured last.
  eng::TexturePtr Kept(int level) const { return level == kept_->level ? kept_->face : nullptr; }

 private:
  struct KeptFace {
    int level = -1;
    eng::TexturePtr face;
  };
  // Shared with a capture under way, which may end after this object.
  std::shared_ptr<KeptFace> kept_ = std::make_shared<KeptFace>();
};

}  // namespace parlor
