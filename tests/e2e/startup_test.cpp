#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/folder_lock.h"
#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh scratch folder holding dev.json. GoogleTest builds a new fixture object
// per test, so files changed below dir never carry over.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The packed settings, in the Dev environment so the start-up steps are logged.
    std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/settings.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string from = "\"environment\": \"Production\"";
    // Guards the replace below: if the packed file spelled this entry differently, find would give
    // npos and replace would throw. It also establishes that the packed settings are Production
    // ones, which ProductionLogsNoStartUpSteps depends on.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"environment\": \"Dev\"");
    std::ofstream(dir / "dev.json") << text;
  }
  ScratchFolder scratch;
  // Bound to the folder object above, so scratch has to stay declared first: members are
  // initialised in declaration order.
  const fs::path& dir = scratch.Path();
};

// Each language has its own start word as evidence that its texts were really loaded, not merely
// that its name was accepted. The first row passes no --lang and so exercises the default.
TEST_F(StartupTest, TheStartUpStepsRunInOrderInEveryLanguage) {
  struct Case {
    std::string lang, start;
  };
  const Case cases[] = {
      {"", ""}, {"English", "(\"Start\")"}, {"ChineseSimplified", "(\"开始\")"}, {"Thai", "(\"เริ่ม\")"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang.empty() ? "default language" : c.lang);
    // All four runs share one data folder, so the later ones start with whatever the earlier ones
    // left there.
    const ParlorRun run =
        RunParlor("--headless --frames 600 --settings " + (dir / "dev.json").string() + " --data-dir " +
                  (dir / "data").string() + (c.lang.empty() ? "" : " --lang " + c.lang));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The list is a sequence, not a set: a step that is logged but in the wrong place fails as
    // well. Lines between the listed ones are allowed.
    ExpectInOrder(run.output,
                  {
                      "Graphics API:",
                      "Start-up: loading the configuration",
                      "load",
                      "MainConfig.json",
                      "Start-up: configuration loaded; texts in " + c.lang,
                      c.start,
                      "Start-up: UIMgr.OnInit registered the screen templates",
                      "CanvasController.InitController: the main screen, the home page and the tips are open",
                      "AntiAddictionMgr: no real-name verification on channel \"desktop\"",
                      "RoleBGControl.OnInit",
                      "Start-up: done",
                      "ran headless",
                  });
    // These files have no fixed place in the sequence above, so they are looked up separately,
    // anywhere in the output.
    for (const char* file : {"MultiLanguage.txt", "TaskConfig.json", "LevelConfig.json"})
      EXPECT_NE(run.output.find(std::string("/Local/") + file), std::string::npos) << file;
  }
}

// The game's fixed log lines are Chinese; a run in another language writes them in English.
TEST_F(StartupTest, TheFixedLogLinesFollowTheRunsLanguage) {
  struct Case {
    const char* lang;
    const char* present;
    const char* absent;
  };
  const Case cases[] = {{"English", "starting the ads", "初始化广告"},
                        {"Thai", "starting the ads", "初始化广告"},
                        {"ChineseSimplified", "初始化广告", "starting the ads"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const ParlorRun run =
        RunParlor("--headless --frames 30 --data-dir " + (dir / "data").string() + " --lang " + c.lang);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.present), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
  }
}

// No --settings is passed, so this run uses the game's own settings instead of the fixture's
// dev.json.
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
  // One newline means the summary is the whole output; a stray log line would make the count 2.
  EXPECT_EQ(std::count(good.output.begin(), good.output.end(), '\n'), 1) << good.output;
  EXPECT_NE(good.output.find("all good"), std::string::npos) << good.output;

  // The faults are planted in a copy, so the source tree's data stays intact for other tests.
  fs::copy(std::string(PARLOR_SOURCE_DIR) + "/assets/Local", dir / "Local");
  // Two kinds of fault at once: a value of the wrong type, reported with its path inside the file,
  // and a file that is gone. Expecting both shows that checking goes on after the first fault.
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
  // The object is never closed, so this is a syntax error and not just a wrong value.
  std::ofstream(assets / "Local" / "LevelConfig.json") << "{\"broken\": ";
  // Tapping the fault text is how a headless run proves that the notice is on screen.
  std::ofstream(dir / "aim.script") << "wait 0.5\ntap StartupFailure/Panel/Faults\n";
  const ParlorRun run =
      RunParlor("--headless --settings " + (dir / "dev.json").string() + " --assets-dir " + assets.string() +
                " --data-dir " + (dir / "data").string() + " --script " + (dir / "aim.script").string());
  EXPECT_EQ(run.exitCode, 1) << "the notice is on screen (the script aimed at it), and the run says it failed\n"
                             << run.output;
  EXPECT_NE(run.output.find("start-up failed: the configuration could not be read"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("LevelConfig.json: no copy can be used"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Start-up: UIMgr.OnInit"), std::string::npos) << "later steps must not run";
}

// Headless frames do not run ahead of the asset server: a few frames are enough whether it answers
// late, too late (past the loader's 2 s) or not at all, and the outcome is the same on every run.
TEST_F(StartupTest, HeadlessFramesWaitForTheAssetServer) {
  // The server hands out the very text that is packed, so the cases differ in where the file came
  // from and not in what it says.
  std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MainConfig.json");
  const std::string mainConfig((std::istreambuf_iterator<char>(in)), {});
  struct Case {
    const char* name;
    int delayMs;
    bool reachable;
    std::string loadedFrom;
  };
  const Case cases[] = {
      {"answers after 300 ms", 300, true, "loadhttp://127.0.0.1"},
      {"answers after the 2 s limit", 2600, true, "/Local/MainConfig.json"},
      {"cannot be reached", 0, false, "/Local/MainConfig.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    // The handler holds c and mainConfig by reference; both outlive the server, which is destroyed
    // at the end of each pass.
    server.server.Get(R"(/cfg/.*/MainConfig\.json)", [&](const httplib::Request&, httplib::Response& res) {
      // 300 ms falls within the loader's 2 s and 2600 ms beyond it, so the second case must fall
      // back to the packed file although the server does answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
      res.set_content(mainConfig, "application/json");
    });
    server.Start();
    // The address is taken while the server runs; stopping it afterwards leaves a well-formed
    // address where nobody listens.
    std::string url = server.Url("/cfg");
    if (!c.reachable) server.Stop();
    std::ifstream devIn(dir / "dev.json");
    std::string settings((std::istreambuf_iterator<char>(devIn)), {});
    // 17 is the length of the text being replaced, quotes and space included. If the packed
    // settings lacked it, replace would throw and fail the test.
    settings.replace(settings.find("\"loadLocal\": true"), 17, "\"loadLocal\": false");
    const std::string base = "\"assetServerBaseUrl\": \"";
    // Points just past the opening quote of the address, so the next quote found from here closes
    // it and only the text between them is swapped.
    const size_t at = settings.find(base) + base.size();
    settings.replace(at, settings.find('"', at) - at, url);
    std::ofstream(dir / "remote.json") << settings;
    // Two runs from the same state show that the outcome does not depend on timing. Deleting the
    // data folder first keeps the second run from finding anything the first one saved.
    for (int run = 0; run < 2; ++run) {
      fs::remove_all(dir / "data");
      const ParlorRun result = RunParlor("--headless --frames 10 --settings " + (dir / "remote.json").string() +
                                         " --data-dir " + (dir / "data").string());
      EXPECT_EQ(result.exitCode, 0) << result.output;
      ExpectInOrder(result.output, {"Start-up: loading the configuration", c.loadedFrom, "Start-up: done",
                                    "ran headless: scene \"game\", 10 frames"});
    }
  }
}

namespace {

// Progress that cannot be kept: the run goes on, the player is told once on screen, the log says it
// once, the headless run fails, and nothing in the data folder is replaced.
TEST_F(StartupTest, AStoreThatCannotBeKeptIsLeftAloneAndThePlayerIsTold) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& data);
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& data) { fs::create_directories(data / "prefs.db"); }},
      {"a named pipe", [](const fs::path& data) { mkfifo((data / "prefs.db").c_str(), 0644); }},
      {"a link to /dev/zero", [](const fs::path& data) { fs::create_symlink("/dev/zero", data / "prefs.db"); }},
      {"a read-only folder",
       [](const fs::path& data) {
         {
           eng::PrefStore store;
           store.Open((data / "prefs.db").string());
           store.SetInt("CurLevelIndex", 3);
         }
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
       }},
  };
  std::ofstream(dir / "notice.script") << "wait 3\nexpect Canvas/SingleBtnPopupUI/Body/Message shown\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    c.make(data);
    if (std::string(c.name) == "a read-only folder" && access(data.c_str(), W_OK) == 0) {
      fs::permissions(data, fs::perms::owner_all);
      fs::remove_all(data);
      continue;  // Permissions do not bind this user (root): nothing to check.
    }
    const auto bytes = [&] {
      if (!fs::is_regular_file(fs::symlink_status(data / "prefs.db"))) return std::string();
      std::ifstream in(data / "prefs.db", std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    const auto kind = fs::symlink_status(data / "prefs.db").type();
    const ParlorRun run =
        RunParlor("--headless --data-dir " + data.string() + " --script " + (dir / "notice.script").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("progress could not be kept in " + data.string()), std::string::npos) << run.output;
    size_t said = 0;
    for (size_t at = run.output.find("PrefStore:"); at != std::string::npos; at = run.output.find("PrefStore:", at + 1))
      ++said;
    EXPECT_EQ(said, 1u) << run.output;
    EXPECT_EQ(fs::symlink_status(data / "prefs.db").type(), kind);
    EXPECT_EQ(bytes(), before) << "the stored file is unchanged";
    fs::permissions(data, fs::perms::owner_all);
    fs::remove_all(data);
  }
}

// A second game on the same data folder would overwrite the first one's progress: it stops at once.
TEST_F(StartupTest, ASecondGameOnOneDataFolderSaysSoAndStops) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  eng::FolderLock first;
  std::string error;
  ASSERT_EQ(first.Take(data.string(), error), eng::FolderLock::Result::Held) << error;
  const ParlorRun run = RunParlor("--headless --frames 10 --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_NE(run.output.find(data.string()), std::string::npos) << run.output;
}

}  // namespace
