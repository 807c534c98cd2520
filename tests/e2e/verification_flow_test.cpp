/*
 * Plays the identity form from start to finish with scripted typing and taps, against a
 * verification service started for each test. The fixture points the packed settings at that
 * service and gives both sides the same signing key. Play runs the game with a script whose expect
 * lines check the screens, and afterwards Stored and EverythingWritten inspect what the run left
 * on disk. The data folder lasts for the whole test, so a second Play sees the result of the
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/json.h"
#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"
#include "support/verify_service_process.h"

namespace fs = std::filesystem;

namespace {

// Handed to the service and written into the game's settings, since both must use the same key.
// The adult test also searches the run's files for it.
constexpr const char* kKey = "fedcba9876543210fedcba9876543210";
constexpr const char* kPanel = "CertifictionPanel/AllWin";

// The game on the channel that verifies, against the project's service on loopback.
class VerificationFlowTest : public ::testing::Test {
 protected:
  // The service starts first because its address has to go into the settings file. Each test thus
  // gets its own service and settings.
  void SetUp() override {
    service = std::make_unique<VerifyServiceProcess>(scratch / "key", kKey);
    std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/settings.json");
    auto settings = eng::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    // Writing through a failed parse would be undefined, so the test stops here instead.
    ASSERT_TRUE(settings);
    (*settings)["verificationServiceUrl"] = service->Url();
    (*settings)["verificationSigningKey"] = kKey;
    std::ofstream(scratch / "settings.json") << settings->dump();
  }
  // Overwrites the previous script but keeps the data folder, which lets one test play several
  // starts in a row. A failed expect line is seen by the callers through the exit code, so they
  // check it before anything else.
  ParlorRun Play(const std::string& script) {
    std::ofstream(scratch / "script.txt") << script;
    return RunParlor("--headless --channel Android --settings " + (scratch / "settings.json") + " --data-dir " +
                     (scratch / "data") + " --log-file " + (scratch / "log.txt") + " --script " +
                     (scratch / "script.txt"));
  }
  // Answers -100 when the key was never stored, which keeps "no answer yet" apart from a stored 0
  // for a minor. The store is opened after the run has ended.
  int Stored(const char* key) {
    eng::PrefStore store;
    EXPECT_TRUE(store.Open(scratch / "data/prefs.db"));
    return store.GetInt(key, -100);
  }
  // Every file the run left behind (the data folder and the log), as bytes.
  std::string EverythingWritten() {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Path())) {
      const std::string name = entry.path().filename().string();
      // These three are the test's own inputs and hold the name, the number or the key by design;
      // counting them would make the leak check fail every time.
      if (!entry.is_regular_file() || name == "script.txt" || name == "settings.json" || name == "key") continue;
      std::ifstream file(entry.path(), std::ios::binary);
      all.append(std::istreambuf_iterator<char>(file), {});
    }
    return all;
  }

  ScratchFolder scratch;
  // Declared after scratch and so destroyed before it: the service is gone before the folder with
  // its key file is.
  std::unique_ptr<VerifyServiceProcess> service;
};

// The number ends in a lower-case x, so this also covers a typed check character that is not a
// digit. The age notice is opened and closed at the end to show that the home page takes taps once
// the form is gone.
TEST_F(VerificationFlowTest, AnAdultTypesTheFormAndReachesTheHomePage) {
  const ParlorRun run = Play(std::string() +
                             "wait 1\n"
                             "type " +
                             kPanel +
                             "/Window/NameInput 欧阳小明\n"
                             "type " +
                             kPanel +
                             "/Window/IdInput 11010519491231002x\n"
                             "tap " +
                             kPanel +
                             "/Window/Submit\n"
                             "wait 1.5\n"
                             "expect CertifictionPanel hidden\n"
                             "expect Canvas/HomePageUI/BtnStart shown\n"
                             "tap Canvas/HomePageUI/BtnAgeReminding\n"
                             "wait 1\n"
                             "expect WarningPanel/AllWin/Window shown\n"
                             "tap WarningPanel/AllWin/Window/Confirm\n"
                             "wait 1\n"
                             "expect WarningPanel hidden\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Stored("Adult"), 1);
  // The name and number went to the service only: no log, events log, store or other file holds them.
  const std::string written = EverythingWritten() + run.output;
  EXPECT_EQ(written.find("欧阳小明"), std::string::npos);
  // Searched without the final x, so a copy is found whichever case that letter was written in.
  EXPECT_EQ(written.find("11010519491231002"), std::string::npos);
  EXPECT_EQ(written.find(kKey), std::string::npos);
}

// Two starts on one data folder: the first stores the answer, the second must show the notice
// without any typing.
TEST_F(VerificationFlowTest, AMinorMeetsTheNoticeAtTheNextStartAndQuitsFromIt) {
  ParlorRun run = Play(std::string() +
                       "wait 1\n"
                       "type " +
                       kPanel +
                       "/Window/NameInput 李小红\n"
                       "type " +
                       kPanel +
                       "/Window/IdInput 110105201501011239\n"
                       "tap " +
                       kPanel +
                       "/Window/Submit\n"
                       "wait 1.5\n"
                       "expect " +
                       kPanel + "/NonAdultTip shown\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // 0 is a real stored answer here; a missing one would read as -100.
  EXPECT_EQ(Stored("Adult"), 0);

  run = Play(std::string() +
             "wait 1\n"
             "expect " +
             kPanel +
             "/NonAdultTip shown\n"
             "tap " +
             kPanel +
             "/NonAdultTip/Box/Quit\n"
             "wait 30\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The quit ends the run long before the script's last wait.
  const size_t ran = run.output.find("frames,");
  // rfind below needs a valid position to search back from, so a missing summary ends the test
  // here.
  ASSERT_NE(ran, std::string::npos) << run.output;
  // Finds the frame count in the closing summary by stepping back from "frames," to the scene
  // name. The marker is 8 characters long, so from + 8 is the first digit and stoi stops at the
  // space after the number: "game", 95 frames, gives 95.
  const size_t from = run.output.rfind("\"game\", ", ran);
  EXPECT_LT(std::stoi(run.output.substr(from + 8)), 600) << run.output;
}

// Play always passes --channel Android, so this test writes its script and starts the game itself,
// leaving the channel at its default.
TEST_F(VerificationFlowTest, OtherChannelsNeverShowTheForm) {
  std::ofstream(scratch / "script.txt")
      << "wait 1\nexpect CertifictionPanel hidden\nexpect Canvas/HomePageUI/BtnAgeReminding hidden\n";
  const ParlorRun run = RunParlor("--headless --settings " + (scratch / "settings.json") + " --data-dir " +
                                  (scratch / "data") + " --script " + (scratch / "script.txt"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Nothing may be stored either, not even a 0, which would count as a minor's answer.
  EXPECT_EQ(Stored("Adult"), -100);
}

}  // namespace
