#pragma once
#include <vector>

#include "platform/render/draw_command.h"
#include "platform/render/image.h"

namespace eng {

// The canvas as the first draws of a frame leave it, kept while those draws stay as they are: a zoomed
// character's large layers are resized from their pictures for every pixel drawn again, so a frame that
// changes only above them (painting under the brush) starts its pixels from this picture instead.
class SettledLayers {
 public:
  // How many first draws of `frame` over `background` the kept picture stands for; 0 (and the picture
  // freed) when they are not the draws it was made from.
  int Check(const std::vector<DrawCommand>& frame, Rgba8 background);
  // How many first draws of `frame` are worth a picture: those up to the last costly one (a large resize
  // drawn straight from its picture) among the first draws that look as they did in the last frame, `drawn`.
  static int WorthKeeping(const std::vector<DrawCommand>& frame, const std::vector<DrawCommand>& drawn);
  // Starts keeping `picture` as the canvas after the first `count` draws of `frame` over `background`,
  // drawn a few rows at a time (NextRows) until it is Complete.
  void Start(Image picture, const std::vector<DrawCommand>& frame, int count, Rgba8 background);
  // The next `rows` rows of the picture to draw, counted as drawn.
  IntRect NextRows(int rows);
  bool Complete() const { return made_ >= picture_.Height(); }
  const Image& Picture() const { return picture_; }
  Image& MutablePicture() { return picture_; }
  void Drop();

 private:
  static bool Same(const DrawCommand& a, const DrawCommand& b) {
    return a.SameLook(b) && a.texture_version == b.texture_version;
  }

  std::vector<DrawCommand> draws_;
  Rgba8 background_;
  Image picture_;
  int made_ = 0;  // rows drawn so far
};

}  // namespace eng
