#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/run_parlor.h"
#include "platform/render/png_codec.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The kept scripts paint whole levels in the paint scene; each run writes its screenshots under out/.
class PaintSceneTest : public ::testing::Test {
 protected:
  ParlorRun Paint(int level, const std::string& script) {
    fs::create_directories(dir.Path() / "out");
    const std::string source = PARLOR_SOURCE_DIR;
    return RunParlor("--headless --scene paint --level " + std::to_string(level) + " --settings " + source +
                     "/tests/e2e/data/dev_settings.json --data-dir " + (dir.Path() / "data").string() + " --script " +
                     source + "/tests/e2e/scripts/" + script + " --assets-dir " + source + "/assets");
  }
  ScratchFolder dir;
};

TEST_F(PaintSceneTest, AWholeLevelOfEachKindIsPainted) {
  struct Case {
    int level;
    const char* script;
    std::vector<const char*> shots;
  };
  const Case cases[] = {
      {2,
       "paint_eyeshadow.txt",
       {"eyeshadow_start", "eyeshadow_mid_stroke", "eyeshadow_after_switch", "eyeshadow_end"}},
      {1, "paint_lipstick.txt", {"lipstick_start", "lipstick_end"}},
      {17, "paint_blush.txt", {"blush_start", "blush_mid_stroke", "blush_end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    const ParlorRun run = Paint(c.level, c.script);
    fs::current_path(previous);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : c.shots) EXPECT_TRUE(fs::exists(dir.Path() / "out" / (std::string(shot) + ".png"))) << shot;
  }
}

// What a dump folder holds for each surface: its mask and the share the game measured on it.
struct DumpedSurface {
  eng::Image mask;
  float gameShare = -1;
};

std::map<std::string, DumpedSurface> ReadDump(const fs::path& folder) {
  std::map<std::string, DumpedSurface> surfaces;
  std::ifstream shares(folder / "shares.txt");
  std::string layer;
  float share = 0;
  while (shares >> layer >> share) {
    std::string error;
    std::optional<eng::Image> mask = eng::PngCodec::Load((folder / (layer + ".png")).string(), error);
    EXPECT_TRUE(mask) << error;
    if (mask) surfaces[layer] = {std::move(*mask), share};
  }
  return surfaces;
}

// The painted share counted straight from a mask: every fifth pixel, painted above alpha 10.
float ShareOf(const eng::Image& mask) {
  int sampled = 0, painted = 0;
  for (int i = 0; i < mask.Width() * mask.Height(); i += 5, ++sampled)
    painted += mask.At(i % mask.Width(), i / mask.Width()).a > 10 ? 1 : 0;
  return sampled ? static_cast<float>(painted) / static_cast<float>(sampled) : 0.f;
}

bool SamePixels(const eng::Image& a, const eng::Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y).a != b.At(x, y).a) return false;
  return true;
}

TEST_F(PaintSceneTest, UndoAndClearPutBackWhatWasOnScreenAndTheShareFollows) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir.Path());
  const ParlorRun run = Paint(1, "paint_undo_clear.txt");
  fs::current_path(previous);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::map<std::string, std::map<std::string, DumpedSurface>> steps;
  for (const char* step : {"stroke1", "stroke2", "undo", "clear"}) {
    steps[step] = ReadDump(dir.Path() / "out" / step);
    ASSERT_EQ(steps[step].size(), 3u) << step << ": the lipstick paints through three surfaces";
    for (const auto& [layer, surface] : steps[step])
      EXPECT_NEAR(surface.gameShare, ShareOf(surface.mask), 1e-5) << step << " " << layer;
  }
  for (const auto& [layer, first] : steps["stroke1"]) {
    SCOPED_TRACE(layer);
    EXPECT_GT(first.gameShare, 0.f);
    EXPECT_LT(first.gameShare, 0.73f) << "one short stroke does not finish the lips";
    EXPECT_GT(steps["stroke2"][layer].gameShare, first.gameShare);
    EXPECT_TRUE(SamePixels(steps["undo"][layer].mask, first.mask)) << "the undo puts back the mask of stroke 1";
    EXPECT_EQ(steps["clear"][layer].gameShare, 0.f);
  }
}

TEST_F(PaintSceneTest, AFailedExpectationStopsTheRunNamingTheLine) {
  std::ofstream(dir.Path() / "bad.txt") << "wait 0.1\nexpect Stage/ToolParent/KouHong shown\n";
  const ParlorRun run = RunParlor("--headless --scene paint --level 1 --data-dir " + (dir.Path() / "data").string() +
                                  " --script " + (dir.Path() / "bad.txt").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("bad.txt:2: expected 'Stage/ToolParent/KouHong' to be shown"), std::string::npos)
      << run.output;
}

TEST_F(PaintSceneTest, TheLevelMustBeOneThereIs) {
  const ParlorRun run =
      RunParlor("--headless --scene paint --level 1000000 --data-dir " + (dir.Path() / "data").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--level: no level 1000000 (levels 0 to 999999)"), std::string::npos) << run.output;
}

}  // namespace
