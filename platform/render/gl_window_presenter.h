#pragma once
#include <memory>

#include "platform/render/window_presenter.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// A window shown through SDL2's renderer (GL where there is one): the picture goes into a texture, which is
// copied into the letterbox and presented with vsync.
class GlWindowPresenter : public WindowPresenter {
 public:
  // Null, with the reason logged, when the window gets no accelerated renderer.
  static std::unique_ptr<GlWindowPresenter> Create(SDL_Window* window);
  ~GlWindowPresenter() override;
  std::string Name() const override;

 protected:
  bool OutputSize(int& width, int& height) override;
  bool ScalesUp() const override { return true; }
  bool Ready(const Fit& fit, bool again, bool& whole) override;
  void Send(ConstPixelView picture, const std::vector<IntRect>& rects, const Fit& fit, bool whole,
            WorkerPool& pool) override;

 private:
  GlWindowPresenter() = default;

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace eng
