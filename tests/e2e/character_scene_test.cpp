#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <map>

#include "platform/render/png_codec.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Places on the 1440 x 2560 picture (from the top left) where the character scene frames her features.
struct Box {
  // The halves reach both ways from the centre, ends included, so 60 and 20 cover 121 x 41 pixels.
  int x, y, halfW, halfH;
};
constexpr Box kLips{720, 1560, 60, 20};
constexpr Box kRightEyelid{470, 960, 50, 30};
constexpr Box kRightIris{474, 1100, 30, 20};
// The control box, pixels 40 to 120 on both axes, lies away from the face and must stay the same
// in every look.
constexpr Box kTopCorner{80, 80, 40, 40};

class CharacterSceneTest : public ::testing::Test {
 protected:
  // Render writes to this path and the test loads from it, so both must pass the same level and
  // look: 5 and "painted" give level5_painted.png.
  std::string Shot(int level, const std::string& look) const {
    return (dir / ("level" + std::to_string(level) + "_" + look + ".png")).string();
  }
  // Each run gets a data folder of its own, such as data5painted, because the runs overlap in time
  // and must not share stored state.
  ParlorRun Render(int level, const std::string& look) const {
    return RunParlor("--headless --scene character --frames 5 --level " + std::to_string(level) + " --look " + look +
                     " --data-dir " + (dir / ("data" + std::to_string(level) + look)).string() + " --screenshot " +
                     Shot(level, look));
  }

  // The mean difference of the colour channels of two pictures over a box, 0..255.
  static double Difference(const eng::Image& a, const eng::Image& b, Box box) {
    double sum = 0;
    int count = 0;
    for (int y = box.y - box.halfH; y <= box.y + box.halfH; ++y)
      for (int x = box.x - box.halfW; x <= box.x + box.halfW; ++x, ++count) {
        // The box must lie inside both pictures, as nothing here checks the bounds. Alpha is left
        // out, hence three channels per counted pixel in the division below.
        const eng::Rgba8 p = a.At(x, y), q = b.At(x, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      }
    return sum / (3.0 * count);
  }

  ScratchFolder scratch;
  // Refers to the path held by scratch, so it has to be declared after it.
  const fs::path& dir = scratch.Path();
};

TEST_F(CharacterSceneTest, PaintedAndClosedLooksChangeHerFaceAndNothingElse) {
  const int levels[] = {0, 5};  // an eyeshadow level with preset accessories, a lipstick level in her own clothes
  const std::string looks[] = {"bare", "painted", "closed"};
  std::vector<std::future<ParlorRun>> runs;
  // The level and look are captured by copy, because the loop variables move on while the task is
  // still running.
  for (int level : levels)
    for (const std::string& look : looks)
      runs.push_back(std::async(std::launch::async, [=, this] { return Render(level, look); }));
  // Waits for every run before a picture is read. If a check returns early, the destructors of the
  // remaining futures still wait for their tasks, which use this fixture.
  for (auto& run : runs) {
    const ParlorRun done = run.get();
    ASSERT_EQ(done.exitCode, 0) << done.output;
  }

  for (int level : levels) {
    std::map<std::string, eng::Image> shots;
    for (const std::string& look : looks) {
      std::string error;
      std::optional<eng::Image> image = eng::PngCodec::Load(Shot(level, look), error);
      ASSERT_TRUE(image) << error;
      EXPECT_EQ(image->Width(), 1440);
      EXPECT_EQ(image->Height(), 2560);
      shots[look] = std::move(*image);
    }
    SCOPED_TRACE("level " + std::to_string(level));
    const eng::Image &bare = shots["bare"], &painted = shots["painted"], &closed = shots["closed"];
    // Paint must show on the lips and the lid but not on the iris. The closed eye is the reverse:
    // the iris box changes strongly while the lips stay as they were.
    EXPECT_GT(Difference(bare, painted, kLips), 8.0);
    EXPECT_GT(Difference(bare, painted, kRightEyelid), 4.0);
    EXPECT_LT(Difference(bare, painted, kRightIris), 1.0);
    EXPECT_GT(Difference(bare, closed, kRightIris), 30.0);
    EXPECT_LT(Difference(bare, closed, kLips), 1.0);
    EXPECT_LT(Difference(bare, painted, kTopCorner), 1.0);
    EXPECT_LT(Difference(bare, closed, kTopCorner), 1.0);
  }
}

TEST_F(CharacterSceneTest, ALevelOutsideTheTableOrAnUnknownLookIsRefused) {
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--scene character --level 1000000", "--level: no level 1000000 (levels 0 to 999999)"},
      {"--scene character --level -1", "--level: no level -1"},
      {"--scene character --look glossy", "--look: no look named \"glossy\""},
      {"--scene game --level 2", "--level and --look are for --scene character"},
  };
  for (const Case& c : cases) {
    const ParlorRun run = RunParlor("--headless --data-dir " + (dir / "data").string() + " " + c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_FALSE(fs::exists(dir / "data")) << c.args;
  }
}

}  // namespace
