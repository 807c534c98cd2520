#pragma once
#include <functional>
#include <vector>

#include "platform/render/bilinear_rows.h"
#include "platform/render/image.h"

namespace eng {

class WorkerPool;

// What a window smaller than the canvas is sent: the canvas shrunk to the window's letterbox by the
// bilinear filter the window's renderer would use, made again only where the canvas changed. At half size a
// quarter of the bytes go to the window, and its renderer only copies them.
class WindowPicture {
 public:
  // Fits the picture to `width` x `height` for a canvas of the given size; true when that changed its size
  // (all of it is to be made and sent again). Without `ownPixels` it keeps no pixels: it is only made into
  // rows its caller holds (UpdateInto).
  bool Resize(int canvasWidth, int canvasHeight, int width, int height, bool ownPixels = true);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The pixels of the picture that the canvas's `changed` pixels reach.
  IntRect Area(IntRect changed) const;
  // Makes the `areas` of the picture (disjoint) again from the canvas, in bands on the pool.
  void Update(ConstPixelView canvas, const std::vector<IntRect>& areas, WorkerPool& pool);
  // The same into `target` (the picture's size, someone else's rows, a window's surface say); each band
  // made is then handed to `made` on the thread that made it.
  void UpdateInto(ConstPixelView canvas, const std::vector<IntRect>& areas, WorkerPool& pool, PixelView target,
                  const std::function<void(IntRect band)>& made);
  const Image& Pixels() const { return pixels_; }

 private:
  void UpdateRows(ConstPixelView canvas, IntRect area, PixelView out);

  Image pixels_;
  int width_ = 0, height_ = 0;
  int canvasWidth_ = 0, canvasHeight_ = 0;
  std::vector<BilinearRows::Tap> columns_, rows_;
};

}  // namespace eng
