// The start-up scene the app opens on: the splash, the consent dialog and the switch to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event_lines.h"
#include "platform/base/json.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHomeShown = "expect Canvas/HomePageUI/BtnStart shown\n";

class SplashSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The packed settings in the Dev environment, so the scene's log lines are written, with an Adjust token.
    std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/settings.json");
    auto settings = eng::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(settings);
    (*settings)["environment"] = "Dev";
    (*settings)["adjustEventToken"] = "k7x2qa";
    std::ofstream(scratch / "settings.json") << settings->dump();
  }
  ParlorRun Play(const std::string& script, const std::string& args) {
    std::ofstream(scratch / "script.txt") << script;
    // A Chinese run writes the game's fixed log lines as they stand; these checks read them.
    return RunParlor("--headless --lang ChineseSimplified --scene startup --settings " + (scratch / "settings.json") +
                     " --data-dir " + (scratch / "data") + " --event-log " + (scratch / "events.log") + " --script " +
                     (scratch / "script.txt") + " " + args);
  }
  std::vector<std::string> AdCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : ReadEventLines(scratch / "events.log"))
      for (const char* name : {"initAds", "getGDPRStatus", "loadSplash", "showSplash", "agreeGDPR", "logAdjustEvent"})
        if (line.rfind(name, 0) == 0) calls.push_back(line);
    return calls;
  }
  // A copy of the packed assets (linked, not copied) whose start-up layout names `nextScene`.
  std::string AssetsLeadingTo(const std::string& nextScene) {
    const fs::path packed = fs::path(PARLOR_SOURCE_DIR) / "assets";
    const fs::path assets = scratch.Path() / "assets";
    fs::create_directories(assets / "Resources" / "Splash");
    for (const auto& entry : fs::directory_iterator(packed))
      if (entry.path().filename() != "Resources") fs::create_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(packed / "Resources"))
      if (entry.path().filename() != "Splash")
        fs::create_symlink(entry.path(), assets / "Resources" / entry.path().filename());
    std::ifstream in(packed / "Resources/Splash/StartupScene.prefab.json");
    std::string layout((std::istreambuf_iterator<char>(in)), {});
    const std::string named = "\"nextSceneName\": \"game\"";
    EXPECT_NE(layout.find(named), std::string::npos);
    layout.replace(layout.find(named), named.size(), "\"nextSceneName\": \"" + nextScene + "\"");
    std::ofstream(assets / "Resources/Splash/StartupScene.prefab.json") << layout;
    return assets.string();
  }

  ScratchFolder scratch;
};

std::string Dump(const std::vector<std::string>& calls) { return "calls:\n" + DumpEventLines(calls); }

// Every way the ad side has its say lets the game in, and the ad calls on the way are the ones it asks for.
TEST_F(SplashSceneTest, EachAnswerOfTheAdSideLetsTheGameIn) {
  struct Case {
    const char* name;
    std::string args, script;
    std::vector<std::string> logLines;
    std::vector<std::string> calls;  // the start-up's ad calls, in order, before the game's own
  };
  // The splash ad takes its load time: the splash stays up meanwhile.
  const std::string kSplashWaits = "wait 0.5\nexpect StartupScene/SplashAD shown\nexpect Canvas/HomePageUI hidden\n";
  const std::string agree =
      "wait 0.3\nexpect StartupScene/GDPRDialog shown\nexpect StartupScene/SplashAD/SkipBtn hidden\n";
  const Case cases[] = {
      {"no consent needed: the splash loads and shows, the Adjust event goes once",
       "",
       kSplashWaits + "wait 1.5\n" + kHomeShown,
       {"不需要显示GDPR界面，直接加载开屏广告", "开屏加载成功", "开屏展示成功", "home page is up"},
       {"initAds", "getGDPRStatus", "loadSplash false", "logAdjustEvent k7x2qa", "showSplash"}},
      {"consent needed and given: no splash ad, no Adjust event",
       "--consent needed",
       agree + "tap StartupScene/GDPRDialog/Body/AgreeBtn\nwait 1\n" + kHomeShown,
       {"广告初始化完成，显示GDPR界面", "home page is up"},
       {"initAds", "getGDPRStatus", "agreeGDPR true"}},
      {"consent needed and refused: the refusal is passed on and the game still starts",
       "--consent needed",
       agree + "tap StartupScene/GDPRDialog/Body/RefuseBtn\nwait 1\n" + kHomeShown,
       {"广告初始化完成，显示GDPR界面", "home page is up"},
       {"initAds", "getGDPRStatus", "agreeGDPR false"}},
      {"the splash fails to load",
       "--ads fail",
       kSplashWaits + "wait 1.5\n" + kHomeShown,
       {"开屏加载失败", "home page is up"},
       {"initAds", "getGDPRStatus", "loadSplash false", "logAdjustEvent k7x2qa"}},
      {"no native ad manager: a failed start-up",
       "--ads none",
       "wait 1\n" + std::string(kHomeShown),
       {"聚合初始化异常", "广告初始化失败，加载下一个场景", "home page is up"},
       {}},
      {"a splash ad slow to load: the skip control ends the wait",
       "--ads slow",
       kSplashWaits + "tap StartupScene/SplashAD/SkipBtn\nwait 1\n" + kHomeShown,
       {"不需要显示GDPR界面，直接加载开屏广告", "home page is up"},
       {"initAds", "getGDPRStatus", "loadSplash false", "logAdjustEvent k7x2qa"}},
      {"the native side never answers: the splash waits for the skip control",
       "--ads silent",
       "wait 3\nexpect-log Splash: all of \"game\" is read\nexpect StartupScene/SplashAD/SkipBtn shown\n"
       "tap StartupScene/SplashAD/SkipBtn\nwait 1\n" +
           std::string(kHomeShown),
       {"home page is up"},
       {"initAds"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(scratch / "data");
    fs::remove(scratch / "events.log");
    const ParlorRun run = Play(c.script, c.args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectInOrder(run.output, c.logLines);
    // The game's own start asks for ads again only when the start-up scene could not.
    std::vector<std::string> calls = AdCalls();
    const size_t expected = c.calls.size();
    ASSERT_GE(calls.size(), expected) << Dump(calls);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected), c.calls) << Dump(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "initAds"), expected == 0 ? 0 : 1) << Dump(calls);
  }
}

// Consent that the start-up scene could not ask for (the player skipped before the ad side answered)
// is asked on the home page once the answer comes; an answer given on the splash is not asked again.
TEST_F(SplashSceneTest, ConsentNotAskedAtStartUpIsAskedOnTheHomePage) {
  constexpr const char* kConsentDialog = "GDPRPanel/GDPRDialog";
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> answers;  // the agreeGDPR calls of the whole run
  };
  const std::string skipAtOnce = "wait 0.2\ntap StartupScene/SplashAD/SkipBtn\nwait 1\n" + std::string(kHomeShown);
  const Case cases[] = {
      {"skipped before start-up answered: asked on the home page when it does",
       skipAtOnce + "expect " + kConsentDialog + " hidden\nwait 3\nexpect " + kConsentDialog +
           " shown\ntap Canvas/HomePageUI/BtnGallery\nwait 0.5\nexpect Canvas/GalleryUI hidden\nexpect "
           "Canvas/HomePageUI/BtnStart shown\n"
           "tap " +
           kConsentDialog + "/Body/RefuseBtn\nwait 0.5\nexpect " + kConsentDialog + " hidden\n",
       {"agreeGDPR false"}},
      {"answered on the splash: never asked again",
       "wait 3.5\nexpect StartupScene/GDPRDialog shown\ntap StartupScene/GDPRDialog/Body/AgreeBtn\nwait 1\n" +
           std::string(kHomeShown) + "wait 2\nexpect " + kConsentDialog + " hidden\n",
       {"agreeGDPR true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(scratch / "data");
    fs::remove(scratch / "events.log");
    const ParlorRun run = Play(c.script, "--consent needed --ads late");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> answers;
    for (const std::string& call : AdCalls())
      if (call.rfind("agreeGDPR", 0) == 0) answers.push_back(call);
    EXPECT_EQ(answers, c.answers) << Dump(AdCalls());
  }
}

// A layout that names no next scene, or one the game does not have, is a packaging fault: it is
// reported and nothing starts, neither the ads nor any loading.
TEST_F(SplashSceneTest, ANextSceneMissingOrUnknownIsReportedAndNothingStarts) {
  struct Case {
    const char* name;
    std::string nextScene, error;
  };
  const Case cases[] = {
      {"no name", "", "请设置下一个要显示的场景名称"},
      {"no such scene", "backstage", "cannot load the next scene \"backstage\": no scene of that name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(scratch.Path());
    fs::create_directories(scratch.Path());
    SetUp();
    const std::string assets = AssetsLeadingTo(c.nextScene);
    const ParlorRun run = Play("wait 1\nexpect StartupScene/SplashAD shown\n", "--assets-dir " + assets);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("home page is up"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Splash: reading"), std::string::npos) << "nothing is loaded\n" << run.output;
    EXPECT_EQ(AdCalls(), std::vector<std::string>{}) << Dump(AdCalls());
  }
}

}  // namespace

namespace {

// The game's own consent dialog passes either answer on and closes.
TEST_F(SplashSceneTest, TheGamesConsentDialogPassesTheAnswerOnAndCloses) {
  for (const auto& [button, answer] :
       {std::pair{"AgreeBtn", "agreeGDPR true"}, std::pair{"RefuseBtn", "agreeGDPR false"}}) {
    SCOPED_TRACE(button);
    fs::remove(scratch / "events.log");
    std::ofstream(scratch / "script.txt")
        << "wait 0.2\nexpect GDPRPanel/GDPRDialog shown\ntap GDPRPanel/GDPRDialog/Body/" << button
        << "\nwait 0.2\nexpect GDPRPanel/GDPRDialog hidden\n";
    const ParlorRun run = RunParlor("--headless --scene consent --settings " + (scratch / "settings.json") +
                                    " --data-dir " + (scratch / "data") + " --event-log " + (scratch / "events.log") +
                                    " --script " + (scratch / "script.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(AdCalls(), std::vector<std::string>{answer}) << Dump(AdCalls());
  }
}

}  // namespace
