#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/render/image_decoder.h"
#include "platform/render/png_codec.h"
#include "platform/render/png_decoder.h"
#include "platform/services/file_system.h"
#include "support/scratch_folder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
  auto bytes = FileSystem::ReadBytes(file.string());
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// SDL_image's reading of the same bytes: the reference.
Image ThroughSdlImage(const std::string& bytes, const std::string& name) {
  // After a failed decode this goes on with an empty Image, so SameBytes reports differing sizes
  // and nothing reads through an empty optional.
  std::string error;
  std::optional<Image> image = ImageDecoder::Decode(bytes, name, error);
  EXPECT_TRUE(image) << name << ": " << error;
  return image ? std::move(*image) : Image();
}

::testing::AssertionResult SameBytes(const Image& a, const Image& b) {
  // Sizes must match first: the row loop takes its height and pitch from a alone and would run
  // past a smaller b.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure() << "sizes differ: " << a.Width() << "x" << a.Height() << " and " << b.Width()
                                         << "x" << b.Height();
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.View().Row(y), b.View().Row(y), static_cast<size_t>(a.Pitch())) != 0)
      return ::testing::AssertionFailure() << "row " << y << " differs";
  return ::testing::AssertionSuccess();
}

}  // namespace

// All the packed art is of the kind the decoder reads, and it reads every file as SDL_image does.
TEST(PngDecoderTest, ReadsEveryPackedPictureAsSdlImageDoes) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(PARLOR_SOURCE_DIR) / "assets/Resources")) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = Bytes(entry.path());
    std::optional<Image> fast = PngDecoder::Decode(bytes);
    ASSERT_TRUE(fast);
    EXPECT_TRUE(SameBytes(*fast, ThroughSdlImage(bytes, entry.path().string())));
    ++files;
  }
  // Guards against passing with nothing read, as when the folder holds few pictures or none.
  EXPECT_GT(files, 100);
}

// Pictures written by libpng, which picks each row's filter itself: noise, smooth ramps, flat runs and
// odd widths, so every filter turns up, at the edges too.
TEST(PngDecoderTest, ReadsPicturesWrittenWithEveryFilterAsSdlImageDoes) {
  ScratchFolder scratch;
  std::mt19937 rng(7);
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1, 1}, Case{1, 9}, Case{3, 5}, Case{17, 13}, Case{64, 40}, Case{301, 77}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Image picture(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const auto noise = [&] { return static_cast<uint8_t>(rng() & 255); };
        const bool ramp = (y / 4) % 3 == 0, flat = (y / 4) % 3 == 1;
        picture.Set(x, y,
                    ramp ? Rgba8{static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x + y),
                                 static_cast<uint8_t>(255 - x)}
                    : flat ? Rgba8{200, 40, 90, static_cast<uint8_t>(x % 2 ? 0 : 255)}
                           : Rgba8{noise(), noise(), noise(), noise()});
      }
    const std::string file = (scratch.Path() / "picture.png").string();
    std::string error;
    ASSERT_TRUE(PngCodec::Save(picture, file, error)) << error;
    const std::string bytes = Bytes(file);
    std::optional<Image> fast = PngDecoder::Decode(bytes);
    ASSERT_TRUE(fast);
    EXPECT_TRUE(SameBytes(*fast, picture));
    EXPECT_TRUE(SameBytes(*fast, ThroughSdlImage(bytes, file)));
  }
}

// A file it finds fault with goes to SDL_image, which names the fault; nothing is read wrong.
TEST(PngDecoderTest, LeavesDamagedFilesToSdlImage) {
  const std::string good = Bytes(fs::path(PARLOR_SOURCE_DIR) / "assets/Resources/UI/logo.png");
  ASSERT_GT(good.size(), 100u);
  const size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string damagedData = good;
  // idat is where the chunk's type stands, and its data start four bytes later, so this is offset
  // 16 in the data. XOR with a nonzero value always changes the byte, and the chunk's stored CRC
  // no longer fits.
  damagedData[idat + 20] = static_cast<char>(damagedData[idat + 20] ^ 0x5A);
  // A chunk's four length bytes come before its type, so the cut starts there and takes the whole
  // end chunk away.
  std::string noEnd = good.substr(0, good.rfind("IEND") - 4);
  const Case cases[] = {
      {"cut short in its pixels", good.substr(0, idat + 40)},
      {"a changed byte in its pixels", damagedData},
      {"no end chunk", noEnd},
      {"not a PNG", "GIF89a and then some bytes that are not a picture at all"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PngDecoder::Decode(c.bytes));
  }
  std::string error;
  EXPECT_FALSE(PngCodec::Decode(std::vector<uint8_t>(damagedData.begin(), damagedData.end()), "logo", error));
  EXPECT_NE(error.find("logo"), std::string::npos) << error;
}
