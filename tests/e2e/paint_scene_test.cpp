#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/run_parlor.h"
#include "platform/render/png_codec.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The kept scripts paint whole levels in the paint scene; each run writes its screenshots under out/.
class PaintSceneTest : public ::testing::Test {
 protected:
  // Creates out/ in the scratch folder but does not go there. A caller whose script writes
  // pictures or dumps must first make that folder the current one, as the game inherits the
  // working directory.
  ParlorRun Paint(int level, const std::string& script) {
    fs::create_directories(dir.Path() / "out");
    const std::string source = PARLOR_SOURCE_DIR;
    return RunParlor("--headless --scene paint --level " + std::to_string(level) + " --settings " + source +
                     "/tests/e2e/data/dev_settings.json --data-dir " + (dir.Path() / "data").string() + " --script " +
                     source + "/tests/e2e/scripts/" + script + " --assets-dir " + source + "/assets");
  }
  ScratchFolder dir;
};

TEST_F(PaintSceneTest, AWholeEyeshadowAndLipstickLevelArePainted) {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The working directory belongs to the whole process. It is put back right after the run,
    // before any check, so that a failure cannot leave later tests in a folder that is about to be
    // deleted.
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
  // A real share is never below 0, so -1 marks a surface that was not read.
  float gameShare = -1;
};

std::map<std::string, DumpedSurface> ReadDump(const fs::path& folder) {
  std::map<std::string, DumpedSurface> surfaces;
  std::ifstream shares(folder / "shares.txt");
  std::string layer;
  float share = 0;
  // Each entry is a layer name and a share, and the mask lies beside it as a PNG named after the
  // layer. A mask that does not load is left out, so the caller's count of surfaces falls short
  // too.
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
  // i runs through the picture row by row: in a mask 8 pixels wide, i = 10 is x 2, y 1. A 10 x 10
  // mask gives 20 samples, and 5 of them painted make 0.25. Alpha of exactly 10 still counts as
  // unpainted.
  for (int i = 0; i < mask.Width() * mask.Height(); i += 5, ++sampled)
    painted += mask.At(i % mask.Width(), i / mask.Width()).a > 10 ? 1 : 0;
  // An empty mask has no samples and counts as 0 instead of dividing by zero.
  return sampled ? static_cast<float>(painted) / static_cast<float>(sampled) : 0.f;
}

// Compares alpha alone, which is what the share is measured on; a difference in colour goes
// unnoticed. The sizes are compared first so that both pictures can be read at the same positions.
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

  // Keyed by step, then by layer, so one surface can be followed through the four dumps.
  std::map<std::string, std::map<std::string, DumpedSurface>> steps;
  for (const char* step : {"stroke1", "stroke2", "undo", "clear"}) {
    steps[step] = ReadDump(dir.Path() / "out" / step);
    // Must hold before the loop below looks up layers by name, because the lookup would quietly
    // create a missing one with share -1 and an empty mask.
    ASSERT_EQ(steps[step].size(), 3u) << step << ": the lipstick paints through three surfaces";
    for (const auto& [layer, surface] : steps[step])
      EXPECT_NEAR(surface.gameShare, ShareOf(surface.mask), 1e-5) << step << " " << layer;
  }
  for (const auto& [layer, first] : steps["stroke1"]) {
    SCOPED_TRACE(layer);
    EXPECT_GT(first.gameShare, 0.f);
    EXPECT_LT(first.gameShare, 0.73f) << "one short stroke does not finish the lips";
    // The second stroke has to add paint on every surface, otherwise the undo check below would
    // prove nothing.
    EXPECT_GT(steps["stroke2"][layer].gameShare, first.gameShare);
    EXPECT_TRUE(SamePixels(steps["undo"][layer].mask, first.mask)) << "the undo puts back the mask of stroke 1";
    // Exact equality is right here: no painted samples gives 0 divided by the sample count, with
    // no rounding.
    EXPECT_EQ(steps["clear"][layer].gameShare, 0.f);
  }
}

// The rows of a mask painted above alpha 10 in its middle column, as (first, last); (-1, -1) for none.
std::pair<int, int> PaintedRowsMidway(const eng::Image& mask) {
  int first = -1, last = -1;
  for (int y = 0; y < mask.Height(); ++y)
    if (mask.At(mask.Width() / 2, y).a > 10) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

TEST_F(PaintSceneTest, AMouseStrokeAcrossTheMiddleOfHerLipsPaintsTheMiddleAFingersPaintsAboveIt) {
  // The same stroke with a finger: the lipstick is held above the finger so that it stays in sight.
  std::ifstream kept(std::string(PARLOR_SOURCE_DIR) + "/tests/e2e/scripts/paint_lips_mouse.txt");
  std::string script((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  const std::string mouse = "pointer mouse";
  ASSERT_NE(script.find(mouse), std::string::npos);
  std::ofstream(dir.Path() / "paint_lips_touch.txt")
      << script.replace(script.find(mouse), mouse.size(), "pointer touch");
  struct Case {
    const char* label;
    std::string script;
    bool middlePainted;
  };
  const Case cases[] = {
      {"mouse", std::string(PARLOR_SOURCE_DIR) + "/tests/e2e/scripts/paint_lips_mouse.txt", true},
      {"finger", (dir.Path() / "paint_lips_touch.txt").string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dir.Path() / "out");
    fs::create_directories(dir.Path() / "out");
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    const std::string source = PARLOR_SOURCE_DIR;
    const ParlorRun run = RunParlor("--headless --scene paint --level 1 --data-dir " + (dir.Path() / "data").string() +
                                    " --script " + c.script + " --assets-dir " + source + "/assets");
    fs::current_path(previous);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::map<std::string, DumpedSurface> surfaces = ReadDump(dir.Path() / "out" / "lips");
    ASSERT_EQ(surfaces.count("kouhongBeiJing"), 1u);
    const eng::Image& lips = surfaces.at("kouhongBeiJing").mask;
    const auto [first, last] = PaintedRowsMidway(lips);
    ASSERT_GE(first, 0) << "the stroke paints the lips";
    const int middle = lips.Height() / 2;
    EXPECT_EQ(lips.At(lips.Width() / 2, middle).a > 10, c.middlePainted);
    if (c.middlePainted) {
      // The painted band lies about the middle, not along an edge.
      EXPECT_NEAR((first + last) / 2.0, middle, lips.Height() / 8.0) << first << ".." << last;
    } else {
      EXPECT_LT(last, middle) << "the finger's paint lands in the upper half";
    }
  }
}

TEST_F(PaintSceneTest, AFailedExpectationStopsTheRunNamingTheLine) {
  // The expectation stands on the second line, so the message must say bad.txt:2. This run writes
  // no pictures, so the working directory is left alone.
  std::ofstream(dir.Path() / "bad.txt") << "wait 0.1\nexpect Stage/ToolParent/KouHong shown\n";
  const ParlorRun run = RunParlor("--headless --scene paint --level 1 --data-dir " + (dir.Path() / "data").string() +
                                  " --script " + (dir.Path() / "bad.txt").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("bad.txt:2: expected 'Stage/ToolParent/KouHong' to be shown"), std::string::npos)
      << run.output;
}

TEST_F(PaintSceneTest, TheLevelMustBeInTheTable) {
  const ParlorRun run = RunParlor("--headless --scene paint --level 99 --data-dir " + (dir.Path() / "data").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--level: no level 99"), std::string::npos) << run.output;
}

}  // namespace
