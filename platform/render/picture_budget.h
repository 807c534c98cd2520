#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// How large a picture the game reads: every decoder asks here, from the size the file's header declares,
// before it sets aside any memory for the pixels. The largest packed art is 1440 x 2560; a picture over
// the budget would take more memory than the game should give one picture (4 bytes a pixel).
class PictureBudget {
 public:
  static constexpr int64_t kMostSide = 8192;
  static constexpr int64_t kMostPixels = 4096 * 4096;

  struct Size {
    int64_t width = 0, height = 0;
  };

  static bool Admits(int64_t width, int64_t height);
  // Why a picture of this size is not read (naming `name` and the size); empty when it is admitted.
  static std::string Refusal(const std::string& name, int64_t width, int64_t height);
  // Whether the picture in `bytes` may be decoded: false, with `error` naming `name` and why, when its
  // header declares a size over the budget or declares none the game can read.
  static bool Check(std::string_view bytes, const std::string& name, std::string& error);
  // The size a PNG, JPEG, GIF, BMP, WebP or QOI file declares in its first bytes; nothing for another
  // kind of file, or a header too short or damaged to say.
  static std::optional<Size> DeclaredSize(std::string_view bytes);
};

}  // namespace eng
