// Every bridge operation against a host that records the native calls: the method, the argument order
// and kinds, the skip rules, and what each answers when its native component is absent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "bridge/analytics.h"
#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "bridge/operation_registry.h"
#include "bridge/pelora_analytics.h"
#include "platform/base/log.h"
#include "platform/services/url_opener.h"
#include "support/recording_java_bridge.h"

namespace parlor {
namespace {

using eng::JavaArgs;
using eng::JavaType;
using eng::JavaValue;
using testing::RecordingJavaBridge;

constexpr const char* kAnalytics = "com.vostra.analytics.Analytics";
constexpr const char* kThinking = "com.vostra.analytics.thinking.ThinkingManager";
constexpr const char* kUtils = "com.vostra.tools.CommonUtils";
const JavaValue kActivity = RecordingJavaBridge::kActivity;
const JavaValue kContext = RecordingJavaBridge::kContext;

struct Case {
  const char* label;
  std::function<JavaValue()> operation;
  const char* className;
  // Empty when the operation must make no native call.
  const char* method;
  JavaArgs args;
  JavaType result = JavaType::Void;
};

JavaValue Done(std::function<void()> operation) {
  operation();
  return {};
}
#define VOID(expression) [] { return Done([] { expression; }); }
#define RETURNS(expression) [] { return JavaValue(expression); }

const PropertyMap kMap{{"level_ID", 3}, {"score", 0.73f}, {"first", true}, {"name", "小红"}};
const char* const kMapJson = R"({"level_ID":3,"score":0.73,"first":true,"name":"小红"})";

std::string Describe(const JavaArgs& args) {
  std::string text;
  for (const JavaValue& arg : args) text += (text.empty() ? "" : ", ") + arg.Describe();
  return "(" + text + ")";
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // The analytics manager.
      {"UploadAdjustUserDataToServer",
       VOID(Analytics::UploadAdjustUserDataToServer("Recv", "OnData")),
       kAnalytics,
       "uploadAdjustUserDataToServer",
       {"Recv", "OnData"}},
      {"LogAdjustEvent", VOID(Analytics::LogAdjustEvent("tok")), kAnalytics, "logAdjustEvent", {"tok"}},
      {"LogAdjustEvent empty", VOID(Analytics::LogAdjustEvent("")), kAnalytics, "", {}},
      {"InitReYunSDK", VOID(Analytics::InitReYunSDK("key", "ch")), kAnalytics, "initReyun", {kActivity, "key", "ch"}},
      {"GetReyunID", RETURNS(Analytics::GetReyunID()), kAnalytics, "getRenYunId", {}, JavaType::String},
      {"LogReYunEvent", VOID(Analytics::LogReYunEvent("ev")), kAnalytics, "setTrackingEvent", {"ev"}},
      {"LogReYunEvent empty", VOID(Analytics::LogReYunEvent("")), kAnalytics, "", {}},
      {"LogReYunEventLTV", VOID(Analytics::LogReYunEventLTV("buy", "")), kAnalytics, "setReYunEvent", {"buy", ""}},
      {"LogReYunEventLTV empty name", VOID(Analytics::LogReYunEventLTV("", "9")), kAnalytics, "", {}},
      {"LogAdjustRevenueEvent",
       VOID(Analytics::LogAdjustRevenueEvent("tok", 1.5, "USD")),
       kAnalytics,
       "logAdjustRevenueEvent",
       {"tok", 1.5, "USD"}},
      {"LogAdjustRevenueEvent empty", VOID(Analytics::LogAdjustRevenueEvent("", 1.5, "USD")), kAnalytics, "", {}},
      {"LogReYunRevenueEvent reorders",
       VOID(Analytics::LogReYunRevenueEvent("t1", 1.5, "USD", "wx")),
       kAnalytics,
       "logReYunRevenue",
       {"t1", "wx", "USD", 1.5}},
      {"LogReYunRegisterEvent", VOID(Analytics::LogReYunRegisterEvent("acc")), kAnalytics, "logReYunRegister", {"acc"}},
      {"LogToPeloraKeyAction", VOID(Analytics::LogToPeloraKeyAction("act")), kAnalytics, "logPeloraAction", {"act"}},
      {"InitShuShuSDK", VOID(Analytics::InitShuShuSDK("app")), kAnalytics, "initThinkingData", {kContext, "app"}},
      {"SetThinkTrackEvent",
       VOID(Analytics::SetThinkTrackEvent("level_start", kMap)),
       kAnalytics,
       "logThinkingDataEvent",
       {"level_start", kMapJson}},
      {"SetThinkTrackEvent no map",
       VOID(Analytics::SetThinkTrackEvent("level_start", std::nullopt)),
       kAnalytics,
       "logThinkingDataEvent",
       {"level_start", "null"}},
      {"SetThinkTrackEvent empty map",
       VOID(Analytics::SetThinkTrackEvent("e", PropertyMap{})),
       kAnalytics,
       "logThinkingDataEvent",
       {"e", "{}"}},
      {"SetThinkTrackEvent empty name", VOID(Analytics::SetThinkTrackEvent("", kMap)), kAnalytics, "", {}},
      {"getThinkDataDistinctId",
       RETURNS(Analytics::getThinkDataDistinctId()),
       kAnalytics,
       "getThinkingDataDistinctId",
       {},
       JavaType::String},
      {"SetThinkVistorID", VOID(Analytics::SetThinkVistorID("v")), kAnalytics, "setThinkingDataVisitorID", {"v"}},
      {"SetThinkVistorID empty", VOID(Analytics::SetThinkVistorID("")), kAnalytics, "", {}},
      {"SetThinkLoginID", VOID(Analytics::SetThinkLoginID("u")), kAnalytics, "setThinkingDataUserID", {"u"}},
      {"SetThinkLoginID empty", VOID(Analytics::SetThinkLoginID("")), kAnalytics, "", {}},
      {"SetThinkLogout", VOID(Analytics::SetThinkLogout()), kAnalytics, "setThinkingDataLogout", {}},
      {"SetThinkSuperProperties",
       VOID(Analytics::SetThinkSuperProperties(kMap)),
       kAnalytics,
       "setThinkingDataUserSuperProperty",
       {kMapJson}},
      {"SetThinkSuperProperties absent", VOID(Analytics::SetThinkSuperProperties(std::nullopt)), kAnalytics, "", {}},
      {"UnsetThinkProperties",
       VOID(Analytics::UnsetThinkProperties("p")),
       kAnalytics,
       "unSetThinkingDataUserSuperProperty",
       {"p"}},
      {"UnsetThinkProperties empty", VOID(Analytics::UnsetThinkProperties("")), kAnalytics, "", {}},
      {"SetThinkTimeTrackEvent",
       VOID(Analytics::SetThinkTimeTrackEvent("t")),
       kAnalytics,
       "logThinkingDataTimeEvent",
       {"t"}},
      {"SetThinkTimeTrackEvent empty", VOID(Analytics::SetThinkTimeTrackEvent("")), kAnalytics, "", {}},
      {"SetThinkUser", VOID(Analytics::SetThinkUser(kMap)), kAnalytics, "setThinkingDataUserProperty", {kMapJson}},
      {"SetThinkUser absent", VOID(Analytics::SetThinkUser(std::nullopt)), kAnalytics, "", {}},
      {"SetThinkUserOnce", VOID(Analytics::SetThinkUserOnce(kMap)), kAnalytics, "setThinkingDataUserOnce", {kMapJson}},
      {"SetThinkUserOnce absent", VOID(Analytics::SetThinkUserOnce(std::nullopt)), kAnalytics, "", {}},
      {"SetThinkUserAdd", VOID(Analytics::SetThinkUserAdd(kMap)), kAnalytics, "setThinkingDataUserAdd", {kMapJson}},
      {"SetThinkUserAdd absent", VOID(Analytics::SetThinkUserAdd(std::nullopt)), kAnalytics, "", {}},
      {"DeleteThinkUser", VOID(Analytics::DeleteThinkUser()), kAnalytics, "deleteThinkingDataUser", {}},
      {"SaveAttribution", VOID(Analytics::SaveAttribution("net")), kAnalytics, "setAdjustNetwork", {"net"}},
      {"GetAndroidOAID",
       RETURNS(Analytics::GetAndroidOAID()),
       kAnalytics,
       "getAndroidOAID",
       {kContext},
       JavaType::String},
      {"GetAndroidIMEI",
       RETURNS(Analytics::GetAndroidIMEI()),
       kAnalytics,
       "getAndroidIMEI",
       {kContext},
       JavaType::String},
      {"GetAndroidId", RETURNS(Analytics::GetAndroidId()), kAnalytics, "getAndroidId", {kContext}, JavaType::String},
      {"LogAppsFlyerEvent", VOID(Analytics::LogAppsFlyerEvent("af")), kAnalytics, "logAppFlyerEvent", {"af"}},
      {"LogAppsFlyerEvent empty", VOID(Analytics::LogAppsFlyerEvent("")), kAnalytics, "", {}},

      // The page-and-task manager.
      {"InitPeloraAnalytics",
       VOID(PeloraAnalytics::InitPeloraAnalytics("Parlor", "id", "https://a")),
       kThinking,
       "initThinkingData",
       {kContext, "Parlor", "id", "https://a"}},
      {"LogLaunchWithType",
       VOID(PeloraAnalytics::LogLaunchWithType("cold", "icon", {1, "x"})),
       kThinking,
       "logLaunchEventWithType",
       {"cold", "icon", R"([1,"x"])"}},
      {"LogPageViewBeginEventWithPage",
       VOID(PeloraAnalytics::LogPageViewBeginEventWithPage("p", {})),
       kThinking,
       "logPageViewBeginEventWithPage",
       {"p", ""}},
      {"LogPageViewEndEventWithPage",
       VOID(PeloraAnalytics::LogPageViewEndEventWithPage("p", {2.5f})),
       kThinking,
       "logPageViewEndEventWithPage",
       {"p", "[2.5]"}},
      {"LogClickEventWithPage empty list",
       VOID(PeloraAnalytics::LogClickEventWithPage("p", "c", "a", {})),
       kThinking,
       "logClickEventWithPage",
       {"p", "c", "a", ""}},
      {"LogTaskEventWithPageNew",
       VOID(PeloraAnalytics::LogTaskEventWithPageNew("p", "c", "a", true, {false})),
       kThinking,
       "logTaskEventWithPage",
       {"p", "c", "a", true, "[false]"}},
      {"LogTaskEventWithPage keeps text",
       VOID(PeloraAnalytics::LogTaskEventWithPage("p", "c", "a", false, "raw")),
       kThinking,
       "logTaskEventWithPageAds",
       {"p", "c", "a", false, "raw"}},
      {"LogShowEventWithPage",
       VOID(PeloraAnalytics::LogShowEventWithPage("p", "c", "a", {"s"})),
       kThinking,
       "logShowEventWithPage",
       {"p", "c", "a", R"(["s"])"}},
      {"SetUserProperty",
       VOID(PeloraAnalytics::SetUserProperty("vip", true)),
       kThinking,
       "setUserProperty",
       {"vip", true}},
      {"AddUserProperty", VOID(PeloraAnalytics::AddUserProperty("coins")), kThinking, "addUserProperty", {"coins"}},
      {"UpdateUserProperty", VOID(PeloraAnalytics::UpdateUserProperty()), kThinking, "updateUserProperty", {}},
      {"ResetSession", VOID(PeloraAnalytics::ResetSession()), kThinking, "resetSession", {}},
      {"IncreaseRewardShowCount",
       VOID(PeloraAnalytics::IncreaseRewardShowCount()),
       kThinking,
       "IncreaseRewardShowCount",
       {}},
      {"IncreaseInterstitialShowCount",
       VOID(PeloraAnalytics::IncreaseInterstitialShowCount()),
       kThinking,
       "increaseInterstitialShowCount",
       {}},
      {"IncreaseNativeShowCount",
       VOID(PeloraAnalytics::IncreaseNativeShowCount()),
       kThinking,
       "IncreaseNativeShowCount",
       {}},
      {"IncreaseBannerShowCount",
       VOID(PeloraAnalytics::IncreaseBannerShowCount()),
       kThinking,
       "IncreaseBannerShowCount",
       {}},
      {"IncreaseSplashShowCount",
       VOID(PeloraAnalytics::IncreaseSplashShowCount()),
       kThinking,
       "IncreaseSplashShowCount",
       {}},
      {"InterspageShowCount", VOID(PeloraAnalytics::InterspageShowCount()), kThinking, "", {}},
      {"UpdateTrackerNetwork",
       VOID(PeloraAnalytics::UpdateTrackerNetwork("n", "c", "g", "cr")),
       kThinking,
       "updateTrackerNetwork",
       {"n", "c", "g", "cr"}},
      {"GetDeviceId", RETURNS(PeloraAnalytics::GetDeviceId()), kThinking, "getDistinctId", {}, JavaType::String},

      // The device utilities.
      {"ShareInstagram",
       VOID(CommonUtils::ShareInstagram("Recv", "OnShare", "/p.png")),
       kUtils,
       "shareInstagram",
       {"Recv", "OnShare", kContext, "/p.png"}},
      {"ShareNative",
       VOID(CommonUtils::ShareNative("Recv", "OnShare", "/p.png", "t")),
       kUtils,
       "shareNative",
       {"Recv", "OnShare", kContext, "/p.png", "t"}},
      {"CopyTextToClipboard",
       VOID(CommonUtils::CopyTextToClipboard("复制")),
       kUtils,
       "copyStringToClipboard",
       {kContext, "复制"}},
      {"Vibrator", VOID(CommonUtils::Vibrator(40)), kUtils, "vibrator", {kContext, std::int64_t{40}}},
      {"CheckAndroidPermission",
       RETURNS(CommonUtils::CheckAndroidPermission("CAMERA")),
       kUtils,
       "checkPermission",
       {kContext, "CAMERA"},
       JavaType::Bool},
      {"RequestAndroidPermission",
       VOID(CommonUtils::RequestAndroidPermission("CAMERA")),
       kUtils,
       "requestPermission",
       {kActivity, "CAMERA"}},
      {"SaveMedia video",
       VOID(CommonUtils::SaveMedia("Recv", "OnSave", "/v.mp4", MediaType::Video)),
       kUtils,
       "saveToAlbum",
       {"Recv", "OnSave", kContext, "/v.mp4", std::int32_t{1}}},
      {"SaveMedia picture",
       VOID(CommonUtils::SaveMedia("Recv", "OnSave", "/p.png", MediaType::Picture)),
       kUtils,
       "saveToAlbum",
       {"Recv", "OnSave", kContext, "/p.png", std::int32_t{0}}},
      {"CopyFile", VOID(CommonUtils::CopyFile("/a", "/b")), kUtils, "copyFile", {kContext, "/a", "/b"}},
      {"IsAppInstall",
       RETURNS(CommonUtils::IsAppInstall("com.x")),
       kUtils,
       "isAppInstall",
       {kActivity, "com.x"},
       JavaType::Bool},
      {"GetChannelName",
       RETURNS(CommonUtils::GetChannelName("CHANNEL")),
       kUtils,
       "getChannelName",
       {kActivity, "CHANNEL"},
       JavaType::String},
      {"GetVerName", RETURNS(CommonUtils::GetVerName()), kUtils, "getVerName", {kContext}, JavaType::String},
      {"GetVerCode", RETURNS(CommonUtils::GetVerCode()), kUtils, "getVersionCode", {kContext}, JavaType::Int},
      {"OpenAndroidAppStore",
       VOID(CommonUtils::OpenAndroidAppStore("com.x", "https://d")),
       kUtils,
       "openChinaShop",
       {kContext, "com.x", "https://d"}},
      {"ShowToast", VOID(CommonUtils::ShowToast("你好")), kUtils, "showToast", {kActivity, "你好"}},
  };
  return cases;
}

class BridgeNativeCalls : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingJavaBridge> Install(std::set<std::string, std::less<>> classes) {
    auto host = std::make_shared<RecordingJavaBridge>(std::move(classes));
    NativeHost::Install(host);
    return host;
  }
  void TearDown() override { NativeHost::Uninstall(); }
};

TEST_F(BridgeNativeCalls, EachOperationMakesItsNativeCallWithItsArgumentsInOrder) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    auto host = Install({kAnalytics, kThinking, kUtils});
    const JavaValue answer = c.operation();
    if (std::string(c.method).empty()) {
      EXPECT_TRUE(host->calls.empty()) << "made a call: " << host->calls.front().method;
      continue;
    }
    ASSERT_EQ(host->calls.size(), 1u);
    const auto& call = host->calls.front();
    EXPECT_EQ(call.className, c.className);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(Describe(call.args), Describe(c.args));
    EXPECT_EQ(call.args, c.args);
    EXPECT_EQ(call.result, c.result);
    EXPECT_EQ(call.isStatic, std::string(c.className) == kUtils);
    EXPECT_EQ(answer, RecordingJavaBridge::AnswerOf(c.method, c.result));
  }
}

// Installing a host is enough for the tracking calls made by name: nothing else has to register them.
TEST_F(BridgeNativeCalls, NamedTrackingOperationsReachAnyInstalledHost) {
  OperationRegistry::Unregister(Analytics::kOperationsType);
  auto host = Install({kAnalytics});
  ASSERT_TRUE(OperationRegistry::Invoke(Analytics::kOperationsType, "LogAdjustEvent", {std::string("tok")}));
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0].method, "logAdjustEvent");
  EXPECT_EQ(host->calls[0].args.at(0).AsString(), "tok");
}

TEST_F(BridgeNativeCalls, WithoutTheNativeComponentsNothingIsCalledAndQueriesAnswerEmpty) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    auto host = Install({});
    const JavaValue answer = c.operation();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(answer, JavaValue::EmptyOf(c.result));
  }
}

TEST_F(BridgeNativeCalls, WithNoHostAtAllQueriesAnswerEmpty) {
  NativeHost::Uninstall();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.operation(), JavaValue::EmptyOf(c.result));
  }
}

TEST_F(BridgeNativeCalls, DownloadRegistersThenDownloads) {
  auto host = Install({kUtils});
  CommonUtils::DownLoadAndroidApk("https://d/app.apk");
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[0].method, "registerDownloadApk");
  EXPECT_EQ(host->calls[0].args, (JavaArgs{kActivity}));
  EXPECT_EQ(host->calls[1].method, "downloadApk");
  EXPECT_EQ(host->calls[1].args, (JavaArgs{"https://d/app.apk"}));
}

TEST_F(BridgeNativeCalls, HandlesAreLookedUpOncePerHost) {
  auto host = Install({kAnalytics, kUtils});
  Analytics::InitShuShuSDK("a");
  const int afterFirst = host->lookups;
  Analytics::InitShuShuSDK("a");
  CommonUtils::Vibrator(10);
  CommonUtils::ShowToast("x");
  Analytics::InitReYunSDK("k", "c");
  // Only the device utilities' class is new after the first call; the rest is kept.
  EXPECT_EQ(host->lookups, afterFirst + 1);

  auto next = Install({kAnalytics});
  Analytics::InitShuShuSDK("a");
  EXPECT_GT(next->lookups, 0);
  EXPECT_EQ(next->calls.size(), 1u);
}

TEST_F(BridgeNativeCalls, OtherPlatformsServicesHaveFixedAnswersWithoutANativeCall) {
  struct Fixed {
    const char* label;
    std::function<JavaValue()> operation;
    JavaValue answer;
    bool logsNotOnThisPlatform;
  };
  const std::vector<Fixed> fixed = {
      {"GetLacation", RETURNS(CommonUtils::GetLacation()), "CN", false},
      {"GetSystemLanguage", RETURNS(CommonUtils::GetSystemLanguage()), "", false},
      {"getScreenHeight", [] { return JavaValue(CommonUtils::getScreenHeight(812.0)); }, 0.0, false},
      {"IsPad", RETURNS(CommonUtils::IsPad()), false, false},
      {"CheckAppleCameraPermission", RETURNS(CommonUtils::CheckAppleCameraPermission()), false, true},
      {"CheckAppleAlbumPermission", RETURNS(CommonUtils::CheckAppleAlbumPermission()), false, true},
      {"IsIphoneXAboveDivice", RETURNS(CommonUtils::IsIphoneXAboveDivice()), false, true},
      {"RequestAppleCameraPermission", VOID(CommonUtils::RequestAppleCameraPermission()), {}, true},
      {"RequestAppleCameraPermission receiver", VOID(CommonUtils::RequestAppleCameraPermission("R", "M")), {}, true},
      {"RequestAppleAblumPermission", VOID(CommonUtils::RequestAppleAblumPermission()), {}, true},
      {"RequestAppleAblumPermission receiver", VOID(CommonUtils::RequestAppleAblumPermission("R", "M")), {}, true},
      {"RequestIDFAPermission", VOID(CommonUtils::RequestIDFAPermission("R", "M")), {}, true},
      {"ShowAppleSystemCommentDialog", VOID(CommonUtils::ShowAppleSystemCommentDialog()), {}, true},
      {"CheckUpdate", VOID(CommonUtils::CheckUpdate("1", "t", "ok", "no", "m")), {}, true},
      {"RequestiOSIDFAPermission", VOID(CommonUtils::RequestiOSIDFAPermission()), {}, true},
  };
  auto host = Install({kAnalytics, kThinking, kUtils});
  std::vector<std::string> lines;
  eng::Log::SetSink([&](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  for (const Fixed& f : fixed) {
    SCOPED_TRACE(f.label);
    lines.clear();
    EXPECT_EQ(f.operation(), f.answer);
    EXPECT_EQ(lines,
              f.logsNotOnThisPlatform ? std::vector<std::string>{"当前平台调用无效"} : std::vector<std::string>{});
  }
  eng::Log::SetSink({});
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(BridgeNativeCalls, SendEmailOpensTheMailLinkWithTheTextsUnchanged) {
  auto host = Install({kUtils});
  std::vector<std::string> opened;
  eng::UrlOpener::SetHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  CommonUtils::SendEmail("a", "b", "c");
  CommonUtils::SendEmail("Recv", "OnMail", "x@y.z", "Hi there", "Parlor 1.0");
  eng::UrlOpener::SetHandler({});
  EXPECT_EQ(opened,
            (std::vector<std::string>{"mailto:a?subject=b&body=c", "mailto:x@y.z?subject=Hi there&body=Parlor 1.0"}));
  EXPECT_TRUE(host->calls.empty());
}

}  // namespace
}  // namespace parlor
