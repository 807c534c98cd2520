#pragma once

namespace eng {

// Starts the SDL libraries the first time one is needed; each stays up until the process ends.
class SdlLibraries {
 public:
  static bool Image();  // SDL2_image with PNG
  static bool Fonts();  // SDL2_ttf
  static bool Video();  // SDL video (a window or the headless renderer)
};

}  // namespace eng
