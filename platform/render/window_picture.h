#pragma once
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
  // (all of it is to be made and sent again).
  bool Resize(int canvasWidth, int canvasHeight, int width, int height);
  int Width() const { return pixels_.Width(); }
  int Height() const { return pixels_.Height(); }

  // The pixels of the picture that the canvas's `changed` pixels reach.
  IntRect Area(IntRect changed) const;
  // Makes the `areas` of the picture (disjoint) again from the canvas, in bands on the pool.
  void Update(ConstPixelView canvas, const std::vector<IntRect>& areas, WorkerPool& pool);
  const Image& Pixels() const { return pixels_; }

 private:
  void UpdateRows(ConstPixelView canvas, IntRect area);

  Image pixels_;
  int canvasWidth_ = 0, canvasHeight_ = 0;
  std::vector<BilinearRows::Tap> columns_, rows_;
};

}  // namespace eng
