#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The packed settings, in the Dev environment so the start-up steps are logged.
    std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string from = "\"environment\": \"Production\"";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"environment\": \"Dev\"");
    std::ofstream(dir / "dev.json") << text;
  }
  ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
};

// Where each line stands in the output, in order; fails on the first missing one.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << output;
    at = found + line.size();
  }
}

TEST_F(StartupTest, TheStartUpStepsRunInOrderInEveryLanguage) {
  struct Case {
    std::string lang, start;
  };
  const Case cases[] = {{"", ""}, {"English", "(\"Start\")"}, {"ChineseSimplified", "(\"开始\")"}, {"Thai", "(\"เริ่ม\")"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang.empty() ? "default language" : c.lang);
    const ParlorRun run = RunParlor("--headless --frames 600 --settings " + (dir / "dev.json").string() +
                                    " --data-dir " + (dir / "data").string() +
                                    (c.lang.empty() ? "" : " --lang " + c.lang));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ExpectInOrder(run.output, {
                                  "Graphics API:",
                                  "Start-up: loading the configuration",
                                  "load",
                                  "MainConfig.json",
                                  "Start-up: configuration loaded; texts in " + c.lang,
                                  c.start,
                                  "Start-up: UIMgr.OnInit registered the screen templates",
                                  "CanvasController.InitController (stand-in): the main, home and tips screens would open here",
                                  "AntiAddictionMgr.CheckCertification (stand-in)",
                                  "RoleBGControl.OnInit (stand-in)",
                                  "Start-up: done",
                                  "ran headless",
                              });
    for (const char* file : {"MultiLanguage.txt", "TaskConfig.json", "LevelConfig.json"})
      EXPECT_NE(run.output.find(std::string("/Local/") + file), std::string::npos) << file;
  }
}

TEST_F(StartupTest, ProductionLogsNoStartUpSteps) {
  const ParlorRun run = RunParlor("--headless --frames 120 --data-dir " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Start-up:"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Json Data"), std::string::npos) << run.output;
}

}  // namespace

namespace {

TEST_F(StartupTest, ValidateDataExitsZeroWithASummaryOrOneWithALinePerFault) {
  const ParlorRun good = RunParlor("--validate-data " + std::string(PARLOR_SOURCE_DIR) + "/assets/Local");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_EQ(std::count(good.output.begin(), good.output.end(), '\n'), 1) << good.output;
  EXPECT_NE(good.output.find("all good"), std::string::npos) << good.output;

  fs::copy(std::string(PARLOR_SOURCE_DIR) + "/assets/Local", dir / "Local");
  std::ofstream(dir / "Local" / "MainConfig.json") << "{\"showInter\": \"often\"}";
  fs::remove(dir / "Local" / "TaskConfig.json");
  const ParlorRun bad = RunParlor("--validate-data " + (dir / "Local").string());
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
  EXPECT_NE(bad.output.find("MainConfig.json: /showInter"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("TaskConfig.json"), std::string::npos) << bad.output;
}

}  // namespace

// A packed file no copy of which parses: one error line naming it, and the reason on screen.
TEST_F(StartupTest, AnUnusableConfigurationFileStopsStartUpWithItsReasonOnScreen) {
  const fs::path assets = dir / "assets";
  fs::create_directories(assets);
  fs::copy(std::string(PARLOR_SOURCE_DIR) + "/assets/Local", assets / "Local", fs::copy_options::recursive);
  std::ofstream(assets / "Local" / "LevelConfig.json") << "{\"broken\": ";
  std::ofstream(dir / "aim.script") << "wait 0.5\ntap StartupFailure/Panel/Faults\n";
  const ParlorRun run = RunParlor("--headless --settings " + (dir / "dev.json").string() + " --assets-dir " +
                                  assets.string() + " --data-dir " + (dir / "data").string() + " --script " +
                                  (dir / "aim.script").string());
  EXPECT_EQ(run.exitCode, 0) << "the notice is on screen, so the script could aim at it\n" << run.output;
  EXPECT_NE(run.output.find("LevelConfig.json: no copy can be used"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Start-up: UIMgr.OnInit"), std::string::npos) << "later steps must not run";
}
