// The phone's way into the game, on the desktop: the game's shared library loaded and driven by the
// Java launcher that plays the activity, under the JVM's JNI checks. What crossed into Java is read back
// from the launcher's events log, with the class and method as the Java stand-ins saw them.
#ifdef PARLOR_HAS_JNI
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "run_parlor.h"
#include "support/recorded_wav.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class JavaLauncherTest : public ::testing::Test {
 protected:
  // Runs the game headless through scripts/java-launcher with `args`.
  ParlorRun Launch(const std::string& args) {
    const std::string command = std::string(PARLOR_SOURCE_DIR) + "/scripts/java-launcher --build '" + PARLOR_BUILD_DIR +
                                "' --jvm -Xcheck:jni --headless --data-dir '" + (dir / "data").string() +
                                "' --event-log '" + (dir / "events.log").string() + "' --log-file '" +
                                (dir / "log.txt").string() + "' " + args + " 2>&1";
    ParlorRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  // Each call in the events log as "Class.method arg arg", the activity and contexts left out.
  std::vector<std::string> JavaSaw() const {
    std::vector<std::string> calls;
    std::ifstream in(dir / "events.log");
    std::string line;
    while (std::getline(in, line)) {
      auto json = eng::ParseJson(line);
      if (!json) {
        calls.push_back("(not JSON) " + line);
        continue;
      }
      std::string text = (*json)["class"].get<std::string>() + "." + (*json)["method"].get<std::string>();
      for (const auto& arg : (*json)["args"]) {
        if (arg == "activity" || arg == "context") continue;
        text += " " + (arg.is_string() ? arg.get<std::string>() : arg.dump());
      }
      calls.push_back(text);
    }
    return calls;
  }
  std::string Log() const {
    std::ifstream in(dir / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Lines(const std::vector<std::string>& calls) {
    std::string text;
    for (const std::string& c : calls) text += "  " + c + "\n";
    return text;
  }
  // Whether `wanted` come in this order (others may come between).
  static bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
    size_t next = 0;
    for (const std::string& c : calls)
      if (next < wanted.size() && c == wanted[next]) ++next;
    return next == wanted.size();
  }
  // What the JVM's checks and the bridge say when a call goes wrong.
  static void ExpectCleanCrossings(const ParlorRun& run, const std::string& log) {
    EXPECT_EQ(run.output.find("WARNING in native method"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FATAL ERROR in native method"), std::string::npos) << run.output;
    EXPECT_EQ(log.find("java bridge:"), std::string::npos) << "every call found its Java method:\n" << log;
    EXPECT_EQ(log.find("Java exception"), std::string::npos) << log;
  }

  ScratchFolder scratch;
  const fs::path dir = scratch.Path();
};

// Two levels played by themselves; the activity is paused for 60 frames (one second of the phone's
// display) on the tenth second and resumed.
TEST_F(JavaLauncherTest, TwoLevelsPlayThroughTheJavaActivity) {
  const ParlorRun run = Launch("--scene game --autoplay 2 --audio-out '" + (dir / "run.wav").string() +
                               "' --activity-at 600:pause --activity-at 660:resume");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"level 0 ", "level 1 "});
  const std::string log = Log();
  ExpectCleanCrossings(run, log);

  const std::vector<std::string> calls = JavaSaw();
  EXPECT_TRUE(
      InOrder(calls,
              {
                  "com.paletteparlor.host.ParlorActivity.nativeStart --headless --data-dir " + (dir / "data").string() +
                      " --event-log " + (dir / "events.log").string() + " --log-file " + (dir / "log.txt").string() +
                      " --scene game --autoplay 2" + " --audio-out " + (dir / "run.wav").string(),
                  "com.paletteparlor.host.ParlorActivity.nativeSurfaceChanged 1080 1920",
                  "com.vostra.tools.CommonUtils.getVerName",
                  "com.vostra.ads.AdsManager.initAds",
                  "com.paletteparlor.host.ParlorPlayer.sendMessage AdsManager Callback INIT_SUCCEED",
                  // The version the device utilities answered, back in the game's user property.
                  std::string(R"(com.vostra.analytics.Analytics.setThinkingDataUserProperty {"app_version":")") +
                      PARLOR_VERSION + "\"}",
                  R"(com.vostra.analytics.Analytics.logThinkingDataEvent level_start {"level_ID":0})",
                  "com.paletteparlor.host.ParlorActivity.nativePause",
                  "com.paletteparlor.host.ParlorActivity.nativeResume",
                  R"(com.vostra.analytics.Analytics.logThinkingDataEvent menu_button2 {"button_ID2":1,"score":100.0})",
                  "com.vostra.ads.AdsManager.showBanner false",
                  "com.paletteparlor.host.ParlorPlayer.sendMessage AdsManager Callback BANNER_IMPRESSION",
                  R"(com.vostra.analytics.Analytics.logThinkingDataEvent level_complete {"level_ID":0})",
                  R"(com.vostra.analytics.Analytics.logThinkingDataEvent level_complete {"level_ID":1})",
                  "com.paletteparlor.host.ParlorActivity.nativeStop 0",
              }))
      << Lines(calls);

  // The clock stood still while the activity was paused: it stopped before frame 600 and went on from
  // there after the 60 paused frames.
  std::smatch paused, resumed;
  ASSERT_TRUE(std::regex_search(log, paused, std::regex("activity paused: the clock stops at ([0-9.]+) s"))) << log;
  ASSERT_TRUE(std::regex_search(log, resumed,
                                std::regex("activity resumed after 60 frames: the clock goes on from "
                                           "([0-9.]+) s")))
      << log;
  EXPECT_EQ(paused[1], "9.983");
  EXPECT_EQ(resumed[1], paused[1]);
  // And the music held its place: the sound stops for those frames and comes back.
  const std::optional<RecordedWav> wav = RecordedWav::Read((dir / "run.wav").string());
  ASSERT_TRUE(wav && wav->channels == 2 && wav->rate == 44100);
  auto soundBetween = [&](double from, double to) {
    int loud = 0;
    for (size_t i = size_t(from * 44100) * 2; i < size_t(to * 44100) * 2 && i < wav->samples.size(); ++i)
      loud += wav->samples[i] != 0;
    return loud;
  };
  EXPECT_GT(soundBetween(9.5, 9.98), 0);
  EXPECT_EQ(soundBetween(10.0, 10.95), 0) << "the music went on while the activity was paused";
  EXPECT_GT(soundBetween(11.0, 11.5), 0);
}

// From the home page into the first level: the back key from Java opens the quit dialog in the chat and
// closes it again; the mixing board's hint bubble asks Java for a rewarded video, which covers (pauses)
// the activity for its five seconds and rewards the player with the hint.
TEST_F(JavaLauncherTest, TheBackKeyAndARewardedVideoComeFromJava) {
  std::ofstream(dir / "play.txt") << R"(wait 0.5
tap Canvas/HomePageUI/BtnStart
wait 4.5
expect Canvas/QuitGameUI shown
wait 1
expect Canvas/QuitGameUI hidden
expect Canvas/TaskUI shown
wait 6
tap Canvas/TaskUI/Panel/BtnStartTask
wait 1
expect Canvas/MixColorUI/Bubble shown
tap Canvas/MixColorUI/Bubble
wait 0.5
expect Canvas/MixColorUI/Bubble hidden
)";
  const ParlorRun run = Launch("--scene game --script '" + (dir / "play.txt").string() +
                               "' --activity-at 300:back --activity-at 360:back");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectCleanCrossings(run, Log());
  const std::vector<std::string> calls = JavaSaw();
  EXPECT_TRUE(InOrder(
      calls,
      {
          "com.paletteparlor.host.ParlorPlayer.sendMessage AdsManager Callback REWARD_LOADED",
          "com.paletteparlor.host.ParlorActivity.nativeBackPressed",
          "com.paletteparlor.host.ParlorActivity.nativeBackPressed",
          "com.vostra.ads.AdsManager.showRewardVideo MainGame",
          "com.paletteparlor.host.ParlorPlayer.sendMessage AdsManager Callback REWARD_OPEN",
          "com.paletteparlor.host.ParlorActivity.nativePause",
          "com.paletteparlor.host.ParlorPlayer.sendMessage AdsManager Callback REWARD_COMPLETE",
          "com.paletteparlor.host.ParlorActivity.nativeResume",
          R"(com.vostra.analytics.Analytics.logThinkingDataEvent ad_show2 {"level_ID":0,"reward_ID":0,"step2":-1})",
      }))
      << Lines(calls);
}

// The SDK test scenes send every kind of value the bridge carries: texts, booleans, 32- and 64-bit
// integers and doubles as arguments, an analytics event whose properties hold an integer, a boolean and
// a text, and answers of each kind coming back (shown in the scene's toasts).
TEST_F(JavaLauncherTest, EveryKindOfValueCrossesIntoJava) {
  struct Case {
    const char* scene;
    const char* button;
    const char* javaSaw;
  };
  const std::vector<Case> cases = {
      {"AnalyticsSample", "SetThinkTrackEvent",
       R"(com.vostra.analytics.Analytics.logThinkingDataEvent test_key {"param1":1,"param2":true,"param3":"test"})"},
      {"AnalyticsSample", "LogAdjustRevenueEvent",
       "com.vostra.analytics.Analytics.logAdjustRevenueEvent t3st03 1.0 USD"},
      {"OrvoAnalyticsSample", "LogTaskEventWithPageNew",
       R"(com.vostra.analytics.thinking.ThinkingManager.logTaskEventWithPage test test test true [{"0":"a","1":"b","2":"c"}])"},
      {"CommonUtilsSample", "Vibrator", "com.vostra.tools.CommonUtils.vibrator 2"},
      {"CommonUtilsSample", "CopyTextToClipboard", "com.vostra.tools.CommonUtils.copyStringToClipboard 测试粘贴板"},
      {"CommonUtilsSample", "CheckAndroidPermission", "com.vostra.tools.CommonUtils.showToast 已经拥有本地存储权限"},
      {"CommonUtilsSample", "GetVersionCode", "com.vostra.tools.CommonUtils.showToast  获取应用的版本号 :100"},
  };
  std::string script = "wait 0.2\n";
  std::vector<std::string> wanted;
  for (const Case& c : cases) {
    const std::string menuButton = std::string(c.scene) == "AnalyticsSample"       ? "onClickAnalyticsSample"
                                   : std::string(c.scene) == "OrvoAnalyticsSample" ? "OnClickPromotionSampleBtn"
                                                                                   : "OnClickUtilsSampleBtn";
    script += "tap SdkTestMenu/Buttons/" + menuButton + "\nwait 0.2\ntap " + c.scene + "/Buttons/" + c.button +
              "\nwait 0.2\ntap " + c.scene + "/Back\nwait 0.2\n";
    wanted.push_back(c.javaSaw);
  }
  std::ofstream(dir / "play.txt") << script;
  const ParlorRun run = Launch("--scene SdkTestMenu --script '" + (dir / "play.txt").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectCleanCrossings(run, Log());
  const std::vector<std::string> calls = JavaSaw();
  EXPECT_TRUE(InOrder(calls, wanted)) << Lines(calls);
}

}  // namespace
#endif
