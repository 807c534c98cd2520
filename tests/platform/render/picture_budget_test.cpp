#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/image_decoder.h"
#include "platform/render/picture_budget.h"
#include "platform/render/png_codec.h"
#include "platform/render/png_decoder.h"
#include "platform/render/texture.h"
#include "platform/services/file_system.h"
#include "support/picture_headers.h"
#include "support/scratch_folder.h"

using namespace eng;
namespace headers = picture_headers;

namespace {

// What a decode path gives for `bytes`, named `name`: whether a picture came, and the error.
using DecodePath = std::function<bool(const std::string& bytes, const std::string& name, std::string& error)>;

}  // namespace

// A header declaring a picture over the budget is refused before its pixels are set aside, on every path a
// picture is decoded by, with a text naming the picture and the size it declares.
TEST(PictureBudgetTest, EveryDecodePathRefusesAHeaderDeclaringTooManyPixels) {
  ScratchFolder scratch;
  const auto file = [&](const std::string& bytes, const std::string& name) {
    const std::string path = (scratch.Path() / name).string();
    EXPECT_TRUE(FileSystem::WriteText(path, bytes));
    return path;
  };
  const DecodePath packedBytes = [](const std::string& bytes, const std::string& name, std::string& error) {
    return PngCodec::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), name, error).has_value();
  };
  const DecodePath packedFile = [&](const std::string& bytes, const std::string& name, std::string& error) {
    return PngCodec::Load(file(bytes, name), error).has_value();
  };
  const DecodePath packedTexture = [&](const std::string& bytes, const std::string& name, std::string& error) {
    return Texture::FromPngFile(file(bytes, name), name, error) != nullptr;
  };
  const DecodePath download = [](const std::string& bytes, const std::string& name, std::string& error) {
    return ImageDecoder::Decode(bytes, name, error).has_value();
  };
  struct Case {
    const char* path;
    const DecodePath& decode;
    std::string bytes, name, declared;
  };
  const Case cases[] = {
      {"packed bytes", packedBytes, headers::Png(16384, 16384), "rows.png", "16384 x 16384"},
      {"packed bytes, sides within", packedBytes, headers::Png(8192, 8192), "square.png", "8192 x 8192"},
      {"packed file", packedFile, headers::Png(20000, 20000), "file.png", "20000 x 20000"},
      {"packed texture", packedTexture, headers::Png(20000, 3), "wide.png", "20000 x 3"},
      {"download, PNG", download, headers::Png(20000, 20000), "remote.png", "20000 x 20000"},
      {"download, JPEG", download, headers::Jpeg(20000, 20000), "remote.jpg", "20000 x 20000"},
      {"download, GIF", download, headers::Gif(60000, 60000), "remote.gif", "60000 x 60000"},
      {"download, BMP", download, headers::Bmp(30000, 30000), "remote.bmp", "30000 x 30000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_LT(c.bytes.size(), 300u);
    std::string error;
    EXPECT_FALSE(c.decode(c.bytes, c.name, error));
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.declared), std::string::npos) << error;
  }
  EXPECT_FALSE(PngDecoder::Decode(headers::Png(16384, 16384)));
}

// The packed art and the photos sit well inside the budget.
TEST(PictureBudgetTest, AdmitsTheLargestPackedPicturesAndPhotos) {
  EXPECT_TRUE(PictureBudget::Admits(1440, 2560));
  EXPECT_TRUE(PictureBudget::Admits(2048, 2048));
  const std::string path = std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/CaptureBG/CaptureBG_0.png";
  std::string error;
  EXPECT_TRUE(PngCodec::Load(path, error)) << error;
}
