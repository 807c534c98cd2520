#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/png_codec.h"
#include "platform/services/file_system.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kScripts = std::string(PARLOR_SOURCE_DIR) + "/tests/e2e/scripts/";

std::vector<fs::path> Pngs(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  // A folder that is missing or unreadable sets ec and ends the loop, so the result is then empty
  // and nothing is thrown.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".png") found.push_back(it->path());
  return found;
}

// The mean difference of the colour channels of two pictures over a rectangle.
double MeanDifference(const eng::Image& a, const eng::Image& b, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const eng::Rgba8 p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum / (3.0 * w * h);
}

TEST(PhotoFlow, APhotoOnABackdropIsKeptWithTheLogoFoundInTheGalleryAndDeleted) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  const std::string args = "--headless --lang English --data-dir " + data.string() + " --script " + kScripts;
  const ParlorRun take = RunParlor(args + "photo_take.txt");
  ASSERT_EQ(take.exitCode, 0) << take.output;

  // Headless, the photo is kept in the data folder, under the date and time.
  const std::vector<fs::path> photos = Pngs(data / "photos");
  ASSERT_EQ(photos.size(), 1u) << take.output;
  // The name depends on the clock, so just its length is compared: 23 characters.
  EXPECT_EQ(photos[0].filename().string().size(), std::string("2026-12-24 11.38.37.png").size()) << photos[0];
  EXPECT_TRUE(fs::exists(data / "photos/.thumbs" / photos[0].filename()));
  std::string error;
  std::optional<eng::Image> photo = eng::PngCodec::Load(photos[0].string(), error);
  ASSERT_TRUE(photo) << error;
  EXPECT_EQ(photo->Width(), 1440);
  EXPECT_EQ(photo->Height(), 2560);
  std::optional<eng::Image> backdrop =
      eng::PngCodec::Load(std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/CaptureBG/CaptureBG_1.png", error);
  ASSERT_TRUE(backdrop) << error;
  // Above her head the picture is the chosen backdrop; in the logo's corner the logo covers it.
  EXPECT_LT(MeanDifference(*photo, *backdrop, 63, 60, 407, 120), 4) << "the backdrop picture is behind her";
  // The logo's box, 407 by 191 at (63, 1860), is shrunk by 60 at each side and 40 at top and
  // bottom: 287 by 111 from (123, 1900).
  EXPECT_GT(MeanDifference(*photo, *backdrop, 63 + 60, 1860 + 40, 407 - 120, 191 - 80), 20) << "the logo is there";

  const ParlorRun remove = RunParlor(args + "photo_delete.txt");
  ASSERT_EQ(remove.exitCode, 0) << remove.output;
  EXPECT_TRUE(Pngs(data / "photos").empty());
  EXPECT_TRUE(Pngs(data / "photos/.thumbs").empty());
}

// A screenshot into a place that takes no picture (/dev/full takes no byte) fails the run in one line saying
// why, whether it is refused up front or when it is written.
TEST(PhotoFlow, AScreenshotTheDiskRefusesFailsInOneLine) {
  ScratchFolder scratch;
  const fs::path script = scratch.Path() / "shot.txt";
  ASSERT_TRUE(eng::FileSystem::WriteText(script.string(), "wait 0.1\nscreenshot /dev/full\n"));
  const std::string args = "--headless --lang English --data-dir " + (scratch.Path() / "data").string();
  for (const std::string& how : {std::string("--frames 5 --screenshot /dev/full"), "--script " + script.string()}) {
    SCOPED_TRACE(how);
    const ParlorRun run = RunParlor(args + " " + how);
    EXPECT_NE(run.exitCode, 0) << run.output;
    std::vector<std::string> told;
    for (size_t at = 0, end; at < run.output.size(); at = end + 1) {
      end = run.output.find('\n', at);
      if (end == std::string::npos) end = run.output.size();
      if (const std::string line = run.output.substr(at, end - at); line.find("/dev/full") != std::string::npos)
        told.push_back(line);
    }
    ASSERT_EQ(told.size(), 1u) << run.output;
    EXPECT_TRUE(told[0].find("not a regular file") != std::string::npos ||
                told[0].find("No space left on device") != std::string::npos)
        << told[0];
  }
}

}  // namespace
