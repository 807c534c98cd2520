// The SDK test scenes as a tester meets them: the real game run headless on the desktop host, each
// scene's buttons tapped by path, the scene's log lines and control states checked by the script, and
// the native calls read back from the events log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event_lines.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class SdkTestScenesTest : public ::testing::Test {
 protected:
  // Runs `scene` with `script`; the script's own expectations fail the run with exit code 2.
  ParlorRun Play(const std::string& scene, const std::string& script, const std::string& more = "") {
    std::ofstream(dir / "play.txt") << script;
    // A Chinese run writes the game's fixed log lines as they stand; these checks read them.
    return RunParlor("--headless --lang ChineseSimplified --scene " + scene + " --data-dir " + (dir / "data").string() +
                     " --script " + (dir / "play.txt").string() + " --event-log " + (dir / "events.log").string() +
                     " " + more);
  }
  // The events log, a line per native call: the method and its arguments other than the activity and
  // the context.
  std::vector<std::string> Events() { return ReadEventLines(dir / "events.log"); }
  // The events but those that start with one of `left` (the ad manager's readiness questions "has...",
  // which a scene asks as often as it pleases).
  std::vector<std::string> CallsBut(const std::vector<std::string>& left) {
    std::vector<std::string> kept;
    for (const std::string& e : Events()) {
      bool drop = false;
      for (const std::string& prefix : left) drop = drop || e.rfind(prefix, 0) == 0;
      if (!drop) kept.push_back(e);
    }
    return kept;
  }
  static std::string Dump(const std::vector<std::string>& events) { return DumpEventLines(events); }
  ScratchFolder scratch;
  const fs::path dir = scratch.Path();
};

// All three scenes are visited in a single run, so each round also depends on the one before
// having come back to the menu. The ads scene is left to the next test, because the splash comes
// first there.
TEST_F(SdkTestScenesTest, TheMenuOpensEachTestSceneAndEachSceneComesBackToIt) {
  struct Case {
    const char* button;
    const char* line;
    const char* scene;
  };
  // The scene's name does not follow from the button's: OnClickPromotionSampleBtn opens
  // OrvoAnalyticsSample. Both are therefore spelled out, with the line logged on the way in.
  const Case cases[] = {
      {"OnClickPromotionSampleBtn", "进入Pelora场景", "OrvoAnalyticsSample"},
      {"OnClickUtilsSampleBtn", "进入工具类测试场景", "CommonUtilsSample"},
      {"onClickAnalyticsSample", "进入打点测试场景", "AnalyticsSample"},
  };
  std::string script = "wait 0.2\n";
  for (const Case& c : cases) {
    // One round taps the menu button, checks the log line, that the menu is hidden and the scene's
    // buttons are shown, then taps Back and checks the reverse. The leading std::string is needed
    // because two C strings cannot be joined with +.
    script += std::string("tap SdkTestMenu/Buttons/") + c.button + "\nwait 0.2\nexpect-log " + c.line +
              "\nexpect SdkTestMenu hidden\nexpect " + c.scene + "/Buttons shown\ntap " + c.scene +
              "/Back\nwait 0.2\nexpect " + c.scene + " hidden\nexpect SdkTestMenu/Buttons shown\n";
  }
  const ParlorRun run = Play("SdkTestMenu", script);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Goes from the menu through the consent dialog to the ads scene. The interstitial button being
// enabled at the end shows that the ads work after consent was given in the splash.
TEST_F(SdkTestScenesTest, TheAdsTestBeginsWithTheSplashAndItsConsentDialog) {
  const ParlorRun run = Play("SdkTestMenu", R"(wait 0.2
tap SdkTestMenu/Buttons/OnClickAdsSampleBtn
wait 0.5
expect-log 进入广告测试场景
expect StartupScene/GDPRDialog shown
tap StartupScene/GDPRDialog/Body/AgreeBtn
wait 3
expect AdsSample/Buttons shown
expect-log AdsSample: ecpm===0.00298
expect AdsSample/Buttons/OnClickShowInterstitialBtn enabled
)",
                             "--consent needed");
  // The script's own checks come first: if one of them failed, the run stopped short and the list
  // of calls below would say little.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The readiness questions are dropped since their number depends on how often the scene asks;
  // what remains is a fixed sequence that can be compared exactly.
  const std::vector<std::string> calls = CallsBut({"has"});
  // The ads start once, with the splash; a consent asked for means no splash ad and no Adjust event.
  const std::vector<std::string> expected = {"initAds", "getRealCountry", "getThinkingDataDistinctId", "getGDPRStatus",
                                             "agreeGDPR true"};
  EXPECT_EQ(calls, expected) << Dump(calls);
}

// Opens the ads scene directly, without the splash. The waits carry the meaning: 0.1 seconds in,
// nothing has loaded and the show buttons are off; 1.5 seconds later the interstitial and the
// rewarded video are ready and their buttons are on.
TEST_F(SdkTestScenesTest, TheAdsSceneFollowsEachAdWithItsLogLineAndItsButtons) {
  const std::string script = R"(wait 0.1
expect-log AdsSample: ecpm===0.00298
# Nothing has loaded yet: only what needs no ready ad can be pressed.
expect AdsSample/Buttons/OnClickShowBanner enabled
expect AdsSample/Buttons/OnClickHideBanner disabled
expect AdsSample/Buttons/OnClickShowInterstitialBtn disabled
expect AdsSample/Buttons/OnClickShowRewardVideoBtn disabled
expect AdsSample/Buttons/OnClickShowNativeBtn disabled
expect AdsSample/Buttons/OnClickHideNativeBtn disabled
wait 1.5
expect-log AdsSample: 插屏广告正在加载中
expect-log AdsSample: 插屏广告加载成功
expect-log AdsSample: 激励加载成功
expect AdsSample/Buttons/OnClickShowInterstitialBtn enabled
expect AdsSample/Buttons/OnClickShowRewardVideoBtn enabled
# A banner at the top, then hidden again.
tap AdsSample/Buttons/TopToggle/Toggle
tap AdsSample/Buttons/OnClickShowBanner
wait 1.5
expect FakeAds/TopBanner shown
expect-log AdsSample: Banner显示成功
expect AdsSample/Buttons/OnClickShowBanner disabled
expect AdsSample/Buttons/OnClickHideBanner enabled
tap AdsSample/Buttons/OnClickHideBanner
wait 0.1
expect FakeAds/TopBanner hidden
expect AdsSample/Buttons/OnClickShowBanner enabled
expect AdsSample/Buttons/OnClickHideBanner disabled
# The interstitial opens, and closes.
tap AdsSample/Buttons/OnClickShowInterstitialBtn
wait 0.1
expect-log AdsSample: 插屏广告打开
expect AdsSample/Buttons/OnClickShowInterstitialBtn disabled
tap FakeAds/Interstitial/Close
wait 0.1
expect-log AdsSample: 插屏广告关闭
# The rewarded video, watched to the end, earns a coin.
tap AdsSample/Buttons/OnClickShowRewardVideoBtn
wait 0.1
expect-log AdsSample: 激励打开
expect AdsSample/Buttons/OnClickShowRewardVideoBtn disabled
wait 5.5
tap FakeAds/RewardVideo/Close
wait 0.1
expect-log AdsSample: 激励用户
# There is no pretend native ad or interstitial page.
tap AdsSample/Buttons/OnClickLoadNativeBtn
wait 0.1
expect-log AdsSample: Native加载失败
expect AdsSample/Buttons/OnClickShowNativeBtn disabled
tap AdsSample/Buttons/OnClickShowIntersPageBtn
tap AdsSample/Buttons/initAdjustWithAndroid
wait 0.1
expect-log AdsSample: 初始化Adjust
)";
  const ParlorRun run = Play("AdsSample", script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The calls in the order of the taps, after the initAds of the scene's start. The same Adjust
  // event goes out before the interstitial and again before the rewarded video, hence its two
  // entries. The tap on OnClickShowIntersPageBtn has no entry, so a native call from it would fail
  // the comparison.
  const std::vector<std::string> expected = {
      "initAds",
      "showBanner true",
      "hideBanner",
      "logAdjustEvent t3st01",
      "showInterstitial inter1",
      "logAdjustEvent t3st01",
      "showRewardVideo rv1",
      "loadNativeAd 0.8 0.3",
      // The app secret stays out of the log.
      "start testapptoken (hidden) sandbox AdsSample OnAdjustServerCallback",
  };
  const std::vector<std::string> calls = CallsBut({"has"});
  EXPECT_EQ(calls, expected) << Dump(calls);
}

// With no ad manager there is no ad stand-in either, so nothing of the ads can show or be logged: what is
// left to see is that the scene says so, keeps its show buttons off, and takes taps on the rest unharmed.
TEST_F(SdkTestScenesTest, WithoutAnAdManagerTheAdsSceneSaysSoAndTakesTapsUnharmed) {
  const ParlorRun run = Play("AdsSample", R"(wait 1.5
expect-log 聚合初始化异常
expect AdsSample/Buttons/OnClickShowInterstitialBtn disabled
expect AdsSample/Buttons/OnClickShowRewardVideoBtn disabled
tap AdsSample/Buttons/OnClickShowBanner
wait 0.2
tap AdsSample/Buttons/OnClickLoadNativeBtn
wait 0.2
tap AdsSample/Buttons/OnClickShowIntersPageBtn
wait 0.2
expect AdsSample/Buttons/OnClickShowBanner enabled
)",
                             "--ads none");
  // Nothing more is compared here: the script's expectations and a normal exit after the taps are
  // the whole test.
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

// One table drives both sides: its buttons make the script and its calls make the expected log, so
// the two cannot drift apart in order. A new button needs just a new row.
TEST_F(SdkTestScenesTest, TheAnalyticsSceneSendsEachCallWithItsTestValues) {
  // A button may make several native calls, as InitThird does with four, so each row holds a list.
  struct Case {
    const char* button;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"LogAdjustEvent", {"logAdjustEvent t3st02"}},
      {"LogAdjustRevenueEvent", {"logAdjustRevenueEvent t3st03 1.0 USD"}},
      {"SetThinkTrackEvent", {R"(logThinkingDataEvent test_key {"param1":1,"param2":true,"param3":"test"})"}},
      {"SetThinkLoginID", {"setThinkingDataUserID Test_user_id"}},
      {"SetThinkVistorID", {"setThinkingDataVisitorID Test_vistor_id"}},
      {"SetThinkLogout", {"setThinkingDataLogout"}},
      {"SetThinkSuperProperties",
       {R"(setThinkingDataUserSuperProperty {"superPropertie1":2,"superPropertie2":false,"superPropertie3":"s3"})"}},
      {"UnsetThinkProperties", {"unSetThinkingDataUserSuperProperty superPropertie1"}},
      {"SetThinkUser", {R"(setThinkingDataUserProperty {"Propertie1":2,"Propertie2":true,"Propertie3":"p3"})"}},
      {"SetThinkUserOnce", {R"(setThinkingDataUserOnce {"p1":2,"p2":true,"p3":"p3","p4":"p4"})"}},
      {"SetThinkUserAdd", {R"(setThinkingDataUserAdd {"test_user_add":2})"}},
      {"DeleteThinkUser", {"deleteThinkingDataUser"}},
      {"InitThird",
       {"initThinkingData Test0720 (hidden) https://analytics.paletteparlor.example", "initReyun (hidden) douyin",
        "initThinkingData (hidden)", "initAds"}},
      // The timed event starts now and is ended ten seconds later.
      {"SetThinkTimeTrackEvent", {"logThinkingDataEvent test_duration_times null"}},
  };
  std::string script = "wait 0.1\n";
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    script += std::string("tap AnalyticsSample/Buttons/") + c.button + "\nwait 0.05\n";
    // Calls are appended in the order of the taps, the order in which the log must show them.
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
  }
  // Outlasts the ten seconds of the timed event, whose button is the last one tapped, so that its
  // end is logged before the run finishes.
  script += "wait 10.5\n";
  expected.push_back("logThinkingDataTimeEvent test_duration_times");
  ASSERT_EQ(Play("AnalyticsSample", script).exitCode, 0);
  EXPECT_EQ(CallsBut({"has"}), expected) << Dump(Events());
  // Nine seconds on, the timed event has not ended yet.
  fs::remove(dir / "events.log");
  // The same event again in a run that stops about nine seconds after the tap, short of the ten,
  // so the end call must not appear. Together the two runs pin the delay from both sides.
  ASSERT_EQ(Play("AnalyticsSample", "wait 0.1\ntap AnalyticsSample/Buttons/SetThinkTimeTrackEvent\nwait 9\n").exitCode,
            0);
  // The whole log is compared this time, with no prefix dropped: the start of the timed event has
  // to be its one line.
  EXPECT_EQ(Events(), std::vector<std::string>{"logThinkingDataEvent test_duration_times null"}) << Dump(Events());
}

// Works like the analytics test, but each button makes one native call at most, and some make
// none.
TEST_F(SdkTestScenesTest, ThePageAndTaskSceneSendsEachCallAndItsEmptyButtonsNone) {
  struct Case {
    const char* button;
    const char* call;  // null: the button makes no native call
  };
  // The blanks in these texts count, because whole lines are compared: several calls end in a
  // space, and setUserProperty is followed by two.
  const Case cases[] = {
      {"SetupAnalyticsWithAppId", "initThinkingData TestPelora (hidden) https://analytics.paletteparlor.example"},
      {"LogLaunchWithType", "logLaunchEventWithType test test "},
      {"LogPageViewBeginEventWithPage", R"(logPageViewBeginEventWithPage test [{"1":"a","2":"b"}])"},
      {"LogPageViewEndEventWithPage", "logPageViewEndEventWithPage test "},
      {"LogPageViewEndEventWithPageWithName", nullptr},
      {"LogClickEventWithPage", "logClickEventWithPage test test test "},
      {"LogTaskEventWithPageNew", R"(logTaskEventWithPage test test test true [{"0":"a","1":"b","2":"c"}])"},
      {"LogShowEventWithPage", "logShowEventWithPage test test test "},
      {"LogEndEventWithArgs", nullptr},
      {"SetUserProperty", "setUserProperty  true"},
      {"AddUserProperty", "addUserProperty "},
      {"UpdateUserProperty", "updateUserProperty"},
      {"ResetSession", "resetSession"},
      {"IncreaseRewardShowCount", "IncreaseRewardShowCount"},
      {"IncreaseInterstitialShowCount", "increaseInterstitialShowCount"},
      {"IncreaseNativeShowCount", "IncreaseNativeShowCount"},
      {"IncreaseBannerShowCount", "IncreaseBannerShowCount"},
      {"IncreaseSplashShowCount", "IncreaseSplashShowCount"},
      {"InterspageShowCount", nullptr},
      {"UpdateTrackerNetwork", "updateTrackerNetwork test test test test"},
      {"GetDeviceId", "getDistinctId"},
  };
  std::string script = "wait 0.1\n";
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    script += std::string("tap OrvoAnalyticsSample/Buttons/") + c.button + "\nwait 0.05\n";
    // A button without a call is still tapped but adds nothing here. If it did make a call, the
    // log would hold one line more than expected and the comparison would fail.
    if (c.call) expected.push_back(c.call);
  }
  // GetDeviceId is the last button, and its answer shows in the scene's log. The id itself is not
  // spelled out, just the label in front of it.
  script += "wait 0.1\nexpect-log DeviceId: \n";
  const ParlorRun run = Play("OrvoAnalyticsSample", script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(CallsBut({"has"}), expected) << Dump(Events());
}

// Checks three things for each button: the native calls it makes, the log lines its answer brings,
// and, for the saved capture, the file that results.
TEST_F(SdkTestScenesTest, TheDeviceUtilitiesSceneCallsEachServiceAndReadsItsAnswers) {
  struct Case {
    const char* button;
    std::vector<std::string> calls;
    std::vector<std::string> lines;  // log lines the answer brings, in the scene's log
  };
  // ${DATA}, ${VERSION} and ${CODE} stand for values known only once the test runs, and are filled
  // in after the run. A row with two empty lists still checks something: its button is tapped and
  // must leave no native call.
  const std::vector<Case> cases = {
      {"Vibrator", {"vibrator 2"}, {}},
      // No Instagram on the desktop: the answer is "1".
      {"ShareInstagram",
       {"shareInstagram CommonUtilsSample ShareInstagramCallback ${DATA}/test_image.png",
        "showToast =====结果:请先安装instagram，才能使用此功能"},
       {"======返回的代码:1"}},
      {"SendEmail", {}, {"link not opened: mailto:tester@example.com?subject=主题&body=test_project"}},
      {"ShareMoreInLocal",
       {"shareNative CommonUtilsSample ShareMoreInLocalCallback ${DATA}/test_image.png "},
       {"返回的代码：0", "分享成功"}},
      {"CopyTextToClipboard", {"copyStringToClipboard 测试粘贴板"}, {}},
      {"CheckAndroidPermission",
       {"checkPermission android.permission.WRITE_EXTERNAL_STORAGE", "showToast 已经拥有本地存储权限"},
       {}},
      {"RequestAndroidPermission",
       {"checkPermission android.permission.WRITE_EXTERNAL_STORAGE",
        "showToast 已经拥有本地存储权限，不需要再进行请求"},
       {}},
      {"IsIphoneXAboveDivice", {}, {"是否为刘海平手机False"}},
      {"SaveVideo", {"saveToAlbum CommonUtilsSample SaveMediaCallback ${DATA}/test_image.png 0"}, {"====保存成功"}},
      {"CopyFile", {}, {}},
      {"OpenStore", {"openChinaShop com.example.otherapp https://example.com/download/otherapp.apk"}, {}},
      {"IsAppInstall", {"isAppInstall com.example.otherapp", "showToast 是否安装app:False"}, {}},
      {"GetChannelName", {"getChannelName CHANNEL_NAME", "showToast 获取清单文件值为：desktop"}, {}},
      {"GetVerName", {"getVerName", "showToast 获取应用的版本名称 :${VERSION}"}, {}},
      {"GetVersionCode", {"getVersionCode", "showToast  获取应用的版本号 :${CODE}"}, {}},
      {"DownloadPromotionUrl",
       {"registerDownloadApk", "downloadApk https://example.com/download/otherapp.apk"},
       {"link not opened: https://example.com/download/otherapp.apk"}},
      {"RequestIosCameraPermission", {}, {"当前平台调用无效"}},
      {"RequestIosAlbumPermission", {}, {}},
      {"RequestIosIDFAPermission", {}, {}},
  };
  std::string script = "wait 0.1\n";
  for (const Case& c : cases) {
    script += std::string("tap CommonUtilsSample/Buttons/") + c.button + "\nwait 0.1\n";
    // The answer's lines are checked right after the button's own tap and wait, before the next
    // button is tapped.
    for (const std::string& line : c.lines) script += "expect-log " + line + "\n";
  }
  // The toasts show on the scene while they last.
  script += "expect CommonUtilsSample/Toast shown\nwait 3\nexpect CommonUtilsSample/Toast hidden\n";
  // By now the script has also seen the toast go away within three seconds of the last check that
  // it was up.
  const ParlorRun run = Play("CommonUtilsSample", script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir / "data" / "album" / "test_image.png")) << "the capture reached the album";
  // Taken unfiltered, so every native call of the run has to be accounted for by the table.
  std::vector<std::string> events = Events();
  std::string version, code;
  // The version name and code are read back from the toasts that show them, so the test need not
  // change with each release. The text after the fixed prefix is the value.
  for (const std::string& e : events) {
    if (e.rfind("showToast 获取应用的版本名称 :", 0) == 0)
      version = e.substr(std::string("showToast 获取应用的版本名称 :").size());
    // This prefix has two spaces after showToast where the one above has a single space; both must
    // match the logged text exactly.
    if (e.rfind("showToast  获取应用的版本号 :", 0) == 0)
      code = e.substr(std::string("showToast  获取应用的版本号 :").size());
  }
  // As both values come from the log itself, the comparison below cannot tell whether they make
  // sense. These two checks do: there must be a version name, and the code must not be 0.
  EXPECT_FALSE(version.empty());
  EXPECT_NE(code, "0");
  std::vector<std::string> expected;
  for (const Case& c : cases)
    for (std::string call : c.calls) {
      // Each call is a copy, so the table stays as it is. One replacement per key is enough, since
      // no call holds a placeholder twice: with the data folder at /tmp/x/data,
      // "${DATA}/test_image.png" becomes "/tmp/x/data/test_image.png".
      for (auto [key, value] : {std::pair<std::string, std::string>{"${DATA}", (dir / "data").string()},
                                {"${VERSION}", version},
                                {"${CODE}", code}})
        if (auto at = call.find(key); at != std::string::npos) call.replace(at, key.size(), value);
      expected.push_back(call);
    }
  // Order and number count as well as text. A missing version toast would fail here too, because
  // its expected line would have no partner in the log.
  EXPECT_EQ(events, expected) << Dump(events);
}

}  // namespace
