// The renderer's GPU path: the frame's draws are compared with the last frame's as on the CPU, and the
// rectangles that changed are composed by the GPU compositor instead of the blend loops.
#include <algorithm>
#include <chrono>

#include "platform/base/worker_pool.h"
#include "platform/render/gpu_compositor.h"
#include "platform/render/renderer.h"
#include "platform/services/device_info.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::CreateOnGpu(std::unique_ptr<GpuCompositor> gpu, int canvasWidth, int canvasHeight) {
  if (!gpu) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer());
  r->width_ = canvasWidth;
  r->height_ = canvasHeight;
  r->clip_ = {0, 0, canvasWidth, canvasHeight};
  r->pool_ = &WorkerPool::Shared();
  DeviceInfo::SetGraphicsInterfaceName("GPU: " + gpu->Name());
  r->gpu_ = std::move(gpu);
  return r;
}

size_t Renderer::UploadedBytes() const { return gpu_ ? gpu_->Textures().UploadedBytes() : copies_.TakenBytes(); }

void Renderer::FlushOnGpu() {
  if (flushed_) return;
  flushed_ = true;
  // Only pictures the GPU does not hold as they are now need their pixels, decoded on every core at once.
  std::vector<Texture*> toDecode;
  for (const DrawCommand& d : frame_)
    if (d.texture && !d.texture->IsDecoded() && gpu_->NeedsPixels(*d.texture) &&
        std::find(toDecode.begin(), toDecode.end(), d.texture.get()) == toDecode.end())
      toDecode.push_back(d.texture.get());
  pool_->Run(static_cast<int>(toDecode.size()), [&](int i) { toDecode[i]->DecodeForDrawing(); });
  // Copies made for the CPU (the first frame's, made before the window opened) serve nothing here.
  copies_.KeepOnly({});
  // A window given a new size is composed afresh at that size.
  if (gpu_->PrepareTarget()) redrawAll_ = true;
  const std::vector<IntRect> rects = ChangedRects();
  gpu_->Draw(frame_, rects, background_);
  // A picture read from its file lives on the GPU now; its pixels come back should anyone read them.
  for (const DrawCommand& d : frame_)
    if (d.texture && d.texture->IsDecoded() && d.texture->CanRelease() && !gpu_->NeedsPixels(*d.texture))
      d.texture->ReleasePixels();
  long pixels = 0;
  for (const IntRect& r : rects) pixels += static_cast<long>(r.w) * r.h;
  if (!rects.empty()) canvasBehindGpu_ = true;
  lastFrame_.pixels = pixels;
  KeepDrawn();
  lastFrame_.draw_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameBegan_).count();
}

}  // namespace eng
