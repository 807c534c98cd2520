#pragma once
#include <deque>
#include <functional>

#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/world2d/camera.h"

namespace parlor {

// Renders one camera into a picture of a given size, stamps the logo into its corner and hands the
// picture to a callback.
class CaptureStillImage : public YaSingleMono<CaptureStillImage> {
 public:
  using Callback = std::function<void(const eng::TexturePtr& picture)>;
  // Where the logo goes, in pixels from the top-left corner of the capture.
  static constexpr eng::Rect kLogoRect{63, 1860, 407, 191};

  eng::Handle<eng::Camera> _camera;
  eng::SpritePtr spriteLogo;
  eng::TexturePtr renderTexture;
  Callback callback;
  bool captureStillImage = false;

  // The camera's next image, `width` x `height` pixels, goes to `cb`; false (logged) without a camera
  // or with a size of no pixels.
  bool Capture(int width, int height, Callback cb);
  // The target with the logo drawn in, as an opaque picture of its size.
  eng::TexturePtr GetRTPixels(const eng::TexturePtr& rt) const;

  static void RegisterPrefabType();

 protected:
  // Captures still pending give their targets back.
  void OnDestroy() override;

 private:
  struct Waiting {
    eng::TexturePtr target;
    Callback callback;
  };
  // Asks the camera for the image of the capture at the front.
  void RenderFront();
  void OnRenderImage(const eng::TexturePtr& image);

  // Captures asked for while one is pending, in order; each gets an image of its own on a later frame.
  std::deque<Waiting> waiting_;
};

}  // namespace parlor
