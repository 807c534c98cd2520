// Leaving a level through the quit dialog in the middle of painting: the home page shows her at rest,
// as she came, and keeps its own backdrop.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "e2e/run_parlor.h"
#include "platform/render/png_codec.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = PARLOR_SOURCE_DIR;

class LeaveLevelTest : public ::testing::Test {
 protected:
  // Runs a kept script (in `scene`, with `level` for the paint scene) from the scratch folder.
  ParlorRun Play(const std::string& scene, int level, const std::string& script) {
    fs::create_directories(dir.Path() / "out");
    const std::string levelArg = scene == "paint" ? " --level " + std::to_string(level) : "";
    return RunParlor("--headless --lang English --scene " + scene + levelArg + " --settings " + kSource +
                         "/tests/e2e/data/dev_settings.json --data-dir " + (dir.Path() / "data").string() +
                         " --script " + kSource + "/tests/e2e/scripts/" + script + " --assets-dir " + kSource +
                         "/assets",
                     dir.Path().string());
  }
  std::optional<eng::Image> Shot(const std::string& name) {
    std::string error;
    std::optional<eng::Image> image = eng::PngCodec::Load((dir.Path() / "out" / name).string(), error);
    EXPECT_TRUE(image) << name << ": " << error;
    return image;
  }
  ScratchFolder dir;
};

TEST_F(LeaveLevelTest, YesWithAStrokeUnderWayLeavesHerAsSheCame) {
  struct Case {
    int level;
    const char* script;
  };
  // The scripts check what she shows on the home page; the step must never finish behind it.
  const Case cases[] = {{1, "leave_lipstick_mid_stroke.txt"}, {2, "leave_eyeshadow_mid_stroke.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ParlorRun run = Play("paint", c.level, c.script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Painting done"), std::string::npos) << run.output;
  }
}

TEST_F(LeaveLevelTest, HomeWhileTheBackdropTurnsKeepsTheHomePagesBackdrop) {
  ASSERT_EQ(Play("game", 0, "home_page_at_start.txt").exitCode, 0);
  const ParlorRun run = Play("paint", 1, "leave_while_backdrop_turns.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::optional<eng::Image> start = Shot("home_at_start.png"), after = Shot("home_after_early_leave.png");
  ASSERT_TRUE(start && after);
  // A corner of plain backdrop, clear of every control.
  const int x = 30, y = start->Height() - 30;
  EXPECT_EQ(after->At(x, y), start->At(x, y)) << "the painting's pastel never reaches the home page";
}

}  // namespace
