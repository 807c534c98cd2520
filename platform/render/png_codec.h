#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace eng {

// PNG files to and from CPU pictures (SDL2_image). Failures come back as a text naming the file and why.
class PngCodec {
 public:
  static std::optional<Image> Load(const std::string& path, std::string& error);
  static std::optional<Image> Decode(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error);
  static bool Save(const Image& image, const std::string& path, std::string& error);
  // The picture's size from the file's header, without decoding it.
  static bool ReadSize(const std::string& path, int& width, int& height, std::string& error);
};

}  // namespace eng
