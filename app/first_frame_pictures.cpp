#include "app/first_frame_pictures.h"

#include <algorithm>
#include <system_error>

#include "platform/base/worker_pool.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/world2d/camera.h"

namespace parlor {

void FirstFramePictures::Start(eng::World& world, const eng::UiSystem& ui, bool resizedCopies) {
  Finish(nullptr);
  // Recording a frame takes the cameras' captures: a scene waiting for one is left to its first frame.
  if (eng::Camera::AnyPendingCapture()) return;
  recorder_ = eng::Renderer::CreateHeadless(eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight);
  eng::SceneRenderer::Render(world, *recorder_, &ui);
  pictures_ = recorder_->UndecodedPictures();
  // The largest first, so that no big picture is left to start last while the other threads wait.
  std::stable_sort(pictures_.begin(), pictures_.end(), [](const eng::TexturePtr& a, const eng::TexturePtr& b) {
    return static_cast<long>(a->Width()) * a->Height() > static_cast<long>(b->Width()) * b->Height();
  });
  auto decode = [this, resizedCopies] {
    eng::WorkerPool::Shared().Run(static_cast<int>(pictures_.size()), [this](int i) { pictures_[i]->Pixels(); });
    if (resizedCopies) recorder_->MakeCopies();
  };
  try {
    thread_ = std::thread(decode);
  } catch (const std::system_error&) {
    // No thread to be had (a browser without threads): they are decoded now, before the window opens.
    decode();
  }
}

void FirstFramePictures::Finish(eng::Renderer* into) {
  if (thread_.joinable()) thread_.join();
  if (into && recorder_) into->TakeCopies(*recorder_);
  recorder_.reset();
  pictures_.clear();
}

}  // namespace parlor
