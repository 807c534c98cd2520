// The same scripted scenes played in a window with the frames composed on the CPU and on the GPU: their
// screenshots must agree pixel for pixel within a small tolerance, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/run_parlor.h"
#include "platform/render/png_codec.h"
#include "platform/services/pref_store.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct ScriptedScene {
  const char* name;
  std::string args;
  const char* script;  // in tests/e2e/scripts; SHOTS stands for the screenshots' folder
  int level = -1;      // the level the player has reached, when the scene starts from the home page
};

const std::string kSource = PARLOR_SOURCE_DIR;

const ScriptedScene kScenes[] = {
    {"Eyeshadow", "--scene paint --level 2", "paint_eyeshadow.txt"},
    {"Lipstick", "--scene paint --level 1", "paint_lipstick.txt"},
    {"Mixing", "--scene mix --level 0", "mix_level0.txt"},
    {"AccessoryLevel", "--scene game --ads none", "accessory_level4.txt", 4},
};

const char* const kLanguages[] = {"English", "ChineseSimplified", "Thai"};

// Both sides resize with bilinear taps at the same places, but the GPU weighs them in its own precision and
// rounds its blends its own way: a resized or blended pixel moves by a few levels. A pixel whose centre lies
// right on a turned picture's edge, or between two pixels of its copy, is decided by rounding, differently
// on each side: a few such pixels may differ more. Anything else is a fault (a wrong blend, a shifted,
// missing or bled draw), and a mean above half a level means many pixels moved, not a few edges.
constexpr int kLargestLevels = 6;
constexpr long kEdgeTies = 8;
constexpr double kMeanLevels = 0.5;

// How far two pictures of the same frame are apart, over every channel of every pixel.
struct Difference {
  int largest = 0;
  long beyondTolerance = 0;  // pixels with a channel more than kLargestLevels apart
  double mean = 0;
  int x = -1, y = -1;  // where the largest is
  std::string sizes;   // set when the sizes differ
};

Difference Compare(const eng::Image& a, const eng::Image& b) {
  Difference d;
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    d.sizes = std::to_string(a.Width()) + " x " + std::to_string(a.Height()) + " against " + std::to_string(b.Width()) +
              " x " + std::to_string(b.Height());
    return d;
  }
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const eng::Rgba8 p = a.At(x, y), q = b.At(x, y);
      const int channels[4] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)};
      for (int c : channels) {
        sum += c;
        if (c > d.largest) d.largest = c, d.x = x, d.y = y;
      }
      if (*std::max_element(channels, channels + 4) > kLargestLevels) ++d.beyondTolerance;
    }
  d.mean = sum / (4.0 * a.Width() * a.Height());
  return d;
}

using Param = std::tuple<ScriptedScene, const char*>;

void PrintTo(const ScriptedScene& s, std::ostream* out) { *out << s.name; }

class RendererComparisonTest : public ::testing::TestWithParam<Param> {
 protected:
  // Plays the scene in a window composed by `renderer`; its screenshots land in <folder>/out.
  ParlorRun Play(const fs::path& folder, const std::string& renderer) {
    const auto& [scene, language] = GetParam();
    fs::create_directories(folder / "out");
    fs::create_directories(folder / "data");
    if (scene.level >= 0) {
      EXPECT_TRUE(eng::PrefStore::Main().Open((folder / "data" / "prefs.db").string()));
      eng::PrefStore::Main().SetInt("CurLevelIndex", scene.level);
      eng::PrefStore::Main().Close();
    }
    std::ifstream in(kSource + "/tests/e2e/scripts/" + scene.script);
    std::stringstream text;
    text << in.rdbuf();
    std::string script;
    // The game's log lines are written in the run's language: the scripts' checks of them hold in one only.
    for (std::string line; std::getline(text, line);)
      if (line.rfind("expect-log", 0) != 0) script += line + "\n";
    EXPECT_FALSE(script.empty()) << scene.script;
    for (size_t at = script.find("SHOTS"); at != std::string::npos; at = script.find("SHOTS", at))
      script.replace(at, 5, "out");
    std::ofstream(folder / "play.txt") << script;
    return RunParlor(scene.args + " --lang " + language + " --renderer " + renderer +
                         " --dt 0.05 --seed 7 --window 540x960 --settings " + kSource +
                         "/tests/e2e/data/dev_settings.json --assets-dir " + kSource + "/assets --data-dir " +
                         (folder / "data").string() + " --script " + (folder / "play.txt").string(),
                     folder.string(), "xvfb-run -a -s '-screen 0 720x1280x24' env -u WAYLAND_DISPLAY ");
  }
  ScratchFolder scratch;
};

TEST_P(RendererComparisonTest, ScreenshotsAgreeWithinFilteringDifferences) {
#ifdef __SANITIZE_ADDRESS__
  // Mesa's software GPU compiles its shaders with LLVM, whose frame registration deadlocks with the
  // sanitizer's slow unwinder (needed for the leak suppressions): the GPU runs are checked in the plain build.
  GTEST_SKIP() << "the GPU path under llvmpipe is checked in the plain build only";
#endif
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the windows";
  const fs::path cpu = scratch.Path() / "cpu", gpu = scratch.Path() / "gpu";
  const ParlorRun onCpu = Play(cpu, "cpu");
  ASSERT_EQ(onCpu.exitCode, 0) << onCpu.output;
  const ParlorRun onGpu = Play(gpu, "gpu");
  ASSERT_EQ(onGpu.exitCode, 0) << onGpu.output;
  ASSERT_NE(onGpu.output.find("composed on the GPU"), std::string::npos) << onGpu.output;
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(cpu / "out")) shots.push_back(entry.path().filename());
  std::sort(shots.begin(), shots.end());
  ASSERT_FALSE(shots.empty());
  for (const fs::path& shot : shots) {
    SCOPED_TRACE(shot.string());
    std::string error;
    const std::optional<eng::Image> a = eng::PngCodec::Load((cpu / "out" / shot).string(), error);
    ASSERT_TRUE(a) << error;
    const std::optional<eng::Image> b = eng::PngCodec::Load((gpu / "out" / shot).string(), error);
    ASSERT_TRUE(b) << error;
    const Difference d = Compare(*a, *b);
    ASSERT_TRUE(d.sizes.empty()) << d.sizes;
    std::printf("%s: largest %d at (%d, %d), %ld pixels beyond %d levels, mean %.3f\n", shot.c_str(), d.largest, d.x,
                d.y, d.beyondTolerance, kLargestLevels, d.mean);
    EXPECT_LE(d.beyondTolerance, kEdgeTies) << "the largest, " << d.largest << ", at (" << d.x << ", " << d.y << ")";
    EXPECT_LE(d.mean, kMeanLevels);
  }
}

// The game events a level sends, without their times, and the line that says how much game time it took.
std::string LevelRecord(const fs::path& folder, const std::string& output) {
  std::ifstream in(folder / "events.log");
  std::string record;
  for (std::string line; std::getline(in, line);)
    if (const size_t event = line.find("logThinkingDataEvent"); event != std::string::npos)
      record += line.substr(event) + "\n";
  const size_t level = output.find("\nlevel 0 ");
  if (level != std::string::npos) record += output.substr(level + 1, output.find(" wall", level) - level - 1);
  return record;
}

// When painting is complete is decided from the masks' pixels on the CPU: a level played by itself sends the
// same events and ends at the same game time whoever composes the frames.
TEST(RendererComparison, ALevelPlayedByItselfEndsAlikeOnBoth) {
#ifdef __SANITIZE_ADDRESS__
  // Mesa's software GPU compiles its shaders with LLVM, whose frame registration deadlocks with the
  // sanitizer's slow unwinder (needed for the leak suppressions): the GPU runs are checked in the plain build.
  GTEST_SKIP() << "the GPU path under llvmpipe is checked in the plain build only";
#endif
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed: no virtual display for the windows";
  ScratchFolder scratch;
  std::string records[2];
  const char* renderers[2] = {"cpu", "gpu"};
  for (int i = 0; i < 2; ++i) {
    const fs::path folder = scratch.Path() / renderers[i];
    fs::create_directories(folder);
    const ParlorRun run =
        RunParlorInWindow(std::string("--scene game --autoplay 1 --dt 0.05 --seed 7 --window 540x960 --renderer ") +
                          renderers[i] + " --settings " + kSource + "/tests/e2e/data/dev_settings.json --data-dir " +
                          (folder / "data").string() + " --event-log " + (folder / "events.log").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    records[i] = LevelRecord(folder, run.output);
    ASSERT_NE(records[i].find("level_complete"), std::string::npos) << records[i];
    ASSERT_NE(records[i].find("game "), std::string::npos) << run.output;
  }
  EXPECT_EQ(records[0], records[1]);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RendererComparisonTest,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kLanguages)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
