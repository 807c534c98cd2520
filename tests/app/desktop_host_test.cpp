// The desktop host answering the bridge classes: stand-in answers, replies to receivers, links, and the
// events log a person can read and a script can parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/desktop/desktop_stand_ins.h"
#include "bridge/analytics.h"
#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "bridge/pelora_analytics.h"
#include "platform/base/log.h"
#include "platform/native/java_bridge_desktop.h"
#include "platform/services/url_opener.h"

namespace parlor {
namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("parlor_desktop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    eventLogPath = (folder / "data" / "events.log").string();
    settings.versionName = "2.3.1";
    settings.versionCode = 231;
    settings.channelNames = {{"CHANNEL", "taptap"}};
    settings.albumFolder = (folder / "album").string();
    eng::Log::SetQuiet(true);
    eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
    eng::UrlOpener::SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    NativeHost::Uninstall();
    eng::UrlOpener::SetHandler({});
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
    fs::remove_all(folder);
  }

  std::shared_ptr<eng::JavaBridgeDesktop> Start() {
    router = std::make_shared<eng::NativeMessageRouter>();
    auto host = std::make_shared<eng::JavaBridgeDesktop>(eventLogPath, router);
    DesktopStandIns::Register(*host, settings);
    NativeHost::Install(host);
    return host;
  }

  std::vector<nlohmann::json> EventLines() {
    std::ifstream in(eventLogPath);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
      EXPECT_EQ(line.find('\n'), std::string::npos);
      lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
  }

  fs::path folder;
  std::string eventLogPath;
  DesktopDeviceSettings settings;
  std::shared_ptr<eng::NativeMessageRouter> router;
  std::vector<std::string> logged;
  std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, DeviceUtilitiesAnswerFromTheSettings) {
  auto host = Start();
  EXPECT_EQ(CommonUtils::GetVerName(), "2.3.1");
  EXPECT_EQ(CommonUtils::GetVerCode(), 231);
  EXPECT_EQ(CommonUtils::GetChannelName("CHANNEL"), "taptap");
  EXPECT_EQ(CommonUtils::GetChannelName("MISSING"), "");
  EXPECT_TRUE(CommonUtils::CheckAndroidPermission("android.permission.CAMERA"));
  EXPECT_FALSE(CommonUtils::IsAppInstall("com.instagram.android"));
  EXPECT_EQ(Analytics::getThinkDataDistinctId(), settings.distinctId);
  EXPECT_EQ(PeloraAnalytics::GetDeviceId(), settings.distinctId);
  EXPECT_EQ(Analytics::GetAndroidId(), "");

  CommonUtils::ShowToast("实名认证成功");
  CommonUtils::ShowToast("second");
  EXPECT_EQ(DesktopStandIns::TakeToasts(*host), (std::vector<std::string>{"实名认证成功", "second"}));
  EXPECT_TRUE(DesktopStandIns::TakeToasts(*host).empty());
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(DesktopHostTest, ResultCodesReachTheNamedReceiverOnTheNextDrain) {
  auto host = Start();
  std::vector<std::string> codes;
  auto receiver =
      router->Register("ShareTest", {{"OnResult", [&](const std::string& code) { codes.push_back(code); }}});
  const fs::path picture = folder / "shot.png";
  std::ofstream(picture) << "png";

  CommonUtils::ShareNative("ShareTest", "OnResult", picture.string(), "title");
  CommonUtils::ShareNative("ShareTest", "OnResult", (folder / "missing.png").string(), "title");
  CommonUtils::ShareInstagram("ShareTest", "OnResult", picture.string());
  CommonUtils::SaveMedia("ShareTest", "OnResult", picture.string(), MediaType::Picture);
  EXPECT_TRUE(codes.empty());
  router->Drain();
  EXPECT_EQ(codes, (std::vector<std::string>{"0", "2", "1", "0"}));
  EXPECT_TRUE(fs::exists(folder / "album" / "shot.png"));
}

TEST_F(DesktopHostTest, StoreAndDownloadLinksGoToTheOpener) {
  Start();
  CommonUtils::OpenAndroidAppStore("com.x.game", "https://store.example/x");
  CommonUtils::OpenAndroidAppStore("com.x.game", "");
  CommonUtils::DownLoadAndroidApk("https://cdn.example/x.apk");
  CommonUtils::DownLoadAndroidApk("file:///etc/passwd");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/x", "market://details?id=com.x.game",
                                              "https://cdn.example/x.apk"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("link not opened"), std::string::npos);
}

TEST_F(DesktopHostTest, TheEventsLogHasOneReadableJsonLinePerCall) {
  Start();
  Analytics::SetThinkTrackEvent("menu_button", PropertyMap{{"button_ID", 0}});
  Analytics::SetThinkTrackEvent("level_start", std::nullopt);
  Analytics::SetThinkUser(PropertyMap{{"app_version", "2.3.1"}, {"名字", "小红"}});
  Analytics::LogReYunRevenueEvent("t1", 1.5, "USD", "wx");
  PeloraAnalytics::LogClickEventWithPage("home", "bar", "start", {1});
  CommonUtils::Vibrator(30);
  Analytics::SetThinkTrackEvent("broken", PropertyMap{{"bytes", std::string("\xff\xfe")}});
  Analytics::InitReYunSDK("reyun-secret", "taptap");
  PeloraAnalytics::InitPeloraAnalytics("Parlor", "pelora-secret", "https://collect.example");

  const auto lines = EventLines();
  ASSERT_EQ(lines.size(), 9u);
  for (const auto& line : lines) {
    EXPECT_TRUE(line.contains("time") && line.contains("class") && line.contains("method") && line["args"].is_array());
  }
  EXPECT_EQ(lines[0]["class"], "com.vostra.analytics.Analytics");
  EXPECT_EQ(lines[0]["method"], "logThinkingDataEvent");
  EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["menu_button",{"button_ID":0}])"));
  EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["level_start","null"])"));
  EXPECT_EQ(lines[2]["args"][0]["名字"], "小红");
  EXPECT_EQ(lines[3]["args"], nlohmann::json::parse(R"(["t1","wx","USD",1.5])"));
  EXPECT_EQ(lines[4]["class"], "com.vostra.analytics.thinking.ThinkingManager");
  EXPECT_EQ(lines[4]["args"], nlohmann::json::parse(R"(["home","bar","start",[1]])"));
  EXPECT_EQ(lines[5]["args"], nlohmann::json::parse(R"(["context",30])"));
  // App keys are not kept in clear.
  EXPECT_EQ(lines[7]["args"], nlohmann::json::parse(R"j(["activity","(hidden)","taptap"])j"));
  EXPECT_EQ(lines[8]["args"], nlohmann::json::parse(R"j(["context","Parlor","(hidden)","https://collect.example"])j"));

  // Chinese stays readable in the file rather than escaped.
  std::ifstream in(eventLogPath);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"名字\":\"小红\""), std::string::npos);
}

TEST_F(DesktopHostTest, AnUnknownMethodIsLoggedOnceAndAnswersEmpty) {
  auto host = Start();
  eng::JavaObject utils = host->FindClass("com.vostra.tools.CommonUtils");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(host->CallStatic(utils, "noSuchMethod", eng::JavaType::String, {"x"}).AsString(), "");
  }
  // Right name, wrong kinds of arguments.
  EXPECT_FALSE(host->CallStatic(utils, "checkPermission", eng::JavaType::Bool, {"no context"}).AsBool());
  EXPECT_EQ(logged.size(), 2u);
  EXPECT_FALSE(host->FindClass("com.vostra.ads.AdsManager"));
}

TEST_F(DesktopHostTest, AnEventsLogThatCannotBeWrittenIsReportedOnceAndCallsStillAnswer) {
  std::ofstream(folder / "data") << "a file where the folder should be";
  Start();
  Analytics::SetThinkTrackEvent("a", std::nullopt);
  Analytics::SetThinkTrackEvent("b", std::nullopt);
  EXPECT_EQ(CommonUtils::GetVerName(), "2.3.1");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("events log"), std::string::npos);
}

}  // namespace
}  // namespace parlor
