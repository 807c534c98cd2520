#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/render/image.h"
#include "platform/render/png_codec.h"
#include "platform/render/texture.h"
#include "support/scratch_folder.h"

using eng::Image;
using eng::IntRect;
using eng::PngCodec;
using eng::Rgba8;

namespace fs = std::filesystem;

TEST(Image, PngRoundTripKeepsEveryByteIncludingTranslucentOnes) {
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {10, 20, 30, 40});
  // With alpha 1, colour stored multiplied would round to 0 or 1 and could not come back as 200,
  // 100, 50.
  image.Set(2, 1, {200, 100, 50, 1});
  std::string error;
  ScratchFolder folder;
  fs::path file = folder.Path() / "round.png";
  ASSERT_TRUE(PngCodec::Save(image, file.string(), error)) << error;
  auto loaded = PngCodec::Load(file.string(), error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->Width(), 3);
  ASSERT_EQ(loaded->Height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(loaded->At(x, y), image.At(x, y));
}

TEST(Image, MissingOrBrokenPngNamesTheFile) {
  std::string error;
  EXPECT_FALSE(PngCodec::Load("/nonexistent/dir/pic.png", error));
  EXPECT_NE(error.find("/nonexistent/dir/pic.png"), std::string::npos);
  ScratchFolder folder;
  fs::path broken = folder.Path() / "broken.png";
  // The signature is right and the rest is not, so the fault lies past the first eight bytes. The
  // temporary stream closes at the semicolon, before Load opens the file.
  std::ofstream(broken) << "\x89PNG\r\n\x1a\n this is not a picture";
  error.clear();
  EXPECT_FALSE(PngCodec::Load(broken.string(), error));
  EXPECT_NE(error.find("broken.png"), std::string::npos);
  EXPECT_FALSE(PngCodec::Decode({1, 2, 3}, "Bytes/Thing", error));
  EXPECT_NE(error.find("Bytes/Thing"), std::string::npos);
}

// A disk that takes no more bytes: /dev/full refuses every write, and a file-size limit stops a file part way
// (as a full disk does). The write fails, saying why, and leaves no cut-off file.
TEST(Image, APngTheDiskCannotHoldFailsAndLeavesNoPartialFile) {
  ScratchFolder folder;
  Image noise(512, 512);
  std::mt19937 rng(3);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      noise.Set(x, y, {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 255});
  struct Case {
    const char* name;
    std::string path;
    rlim_t mostBytes;  // 0: no limit
    const char* reason;
  };
  const Case cases[] = {
      {"a device that is always full", "/dev/full", 0, "No space left on device"},
      {"a file stopped at 64 KB", (folder.Path() / "cut.png").string(), 64 * 1024, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit is the child's alone; past it a write fails instead of stopping the process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{c.mostBytes, c.mostBytes};
      if (c.mostBytes != 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
      std::string error;
      if (PngCodec::Save(noise, c.path, error)) _exit(1);
      _exit(error.find(c.path) != std::string::npos && error.find(c.reason) != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved; 2: the error names neither the file nor the reason";
    if (c.mostBytes != 0) {
      EXPECT_FALSE(fs::exists(c.path)) << "a cut-off file is left";
    }
  }
}

TEST(Image, ScaledAveragesWhenShrinkingWithoutDarkFringes) {
  Image image(4, 4, {255, 0, 0, 255});
  image.Fill({0, 0, 2, 4}, {0, 0, 0, 0});  // left half clear (black, alpha 0)
  Image half = image.Scaled(2, 2);
  EXPECT_EQ(half.At(0, 0), (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(half.At(1, 1), (Rgba8{255, 0, 0, 255}));
  // Eight of sixteen pixels are opaque: 8·255/16 = 127.5, rounded to 128.
  Image one = image.Scaled(1, 1);
  // Clear pixels weigh nothing in the colour: still pure red, half covered.
  EXPECT_EQ(one.At(0, 0), (Rgba8{255, 0, 0, 128}));
  Image big = image.Scaled(8, 8);
  EXPECT_EQ(big.At(7, 7), (Rgba8{255, 0, 0, 255}));
}

TEST(Image, ReinitializeToTinySizeFreesAndClears) {
  Image image(256, 256, {1, 2, 3, 4});
  image.Reinitialize(10, 10);
  EXPECT_EQ(image.Width(), 10);
  EXPECT_EQ(image.At(9, 9), (Rgba8{}));
  image.Reinitialize(256, 256);
  EXPECT_EQ(image.At(255, 255), (Rgba8{}));
}

TEST(Image, CopyFromClipsOnBothSides) {
  Image src(4, 4, {9, 9, 9, 9}), dst(3, 3);
  dst.CopyFrom(src.View(), {2, 2, 4, 4}, -1, 1);  // only src (3,2),(3,3) land, at dst (0,1),(0,2)
  EXPECT_EQ(dst.At(0, 1).a, 9);
  EXPECT_EQ(dst.At(0, 2).a, 9);
  EXPECT_EQ(dst.At(1, 1).a, 0);
  EXPECT_EQ(dst.At(0, 0).a, 0);
}

TEST(Texture, ChangedSinceUnitesLaterChangesAndFallsBackToEverything) {
  eng::Texture t(Image(100, 100));
  EXPECT_EQ(t.ChangedSince(0), (IntRect{0, 0, 100, 100}));  // a newcomer takes the whole picture
  uint64_t seen = t.Version();
  EXPECT_TRUE(t.ChangedSince(seen).Empty());
  t.MarkChanged({10, 10, 5, 5});
  t.MarkChanged({20, 12, 5, 5});
  t.MarkChanged({90, 90, 50, 50});  // clipped to the picture
  // The areas reach from 10 to 15, 20 to 25 and, once clipped, 90 to 100 across, so their union
  // starts at 10 and is 90 wide.
  EXPECT_EQ(t.ChangedSince(seen), (IntRect{10, 10, 90, 90}));
  uint64_t later = t.Version();
  for (int i = 0; i < 10; ++i) t.MarkChanged({1, 1, 1, 1});
  EXPECT_EQ(t.ChangedSince(later), (IntRect{1, 1, 1, 1}));
  // Ten changes back was still on record; after ten more, seen lies 23 back and the answer widens
  // to the whole picture, which costs more but misses nothing.
  for (int i = 0; i < 10; ++i) t.MarkChanged({1, 1, 1, 1});
  EXPECT_EQ(t.ChangedSince(seen), (IntRect{0, 0, 100, 100}));  // too far back for the record
}
