#include <gtest/gtest.h>

#include <sys/stat.h>
#include <atomic>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

#include "config_fixture.h"
#include "data/app_const.h"
#include "data/config_mgr.h"
#include "kit/fun.h"
#include "kit/game_settings.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"

using namespace parlor;
namespace fs = std::filesystem;

namespace {

constexpr const char* kServerConfig = R"({"showInter": 0, "interTimeInterval": 45})";
constexpr const char* kCachedConfig = R"({"showInter": 0, "interTimeInterval": 60})";
constexpr const char* kPackedConfig = R"({"showInter": 0, "interTimeInterval": 90})";
constexpr const char* kBrokenConfig = R"({"showInter": "often")";

eng::Routine MarkWhenDone(eng::Routine routine, bool& done) {
  co_await std::move(routine);
  done = true;
}

class ConfigMgrTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    root->environment = Environment::Dev;
    for (const char* name : {"MultiLanguage.txt", "TaskConfig.json", "LevelConfig.json"}) {
      auto text = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/" + name);
      ASSERT_TRUE(text) << name;
      WriteFile(std::string("assets/Local/") + name, *text);
    }
    WriteFile("assets/Local/MainConfig.json", kPackedConfig);
    server.server.Get("/cfg/MainConfig.json", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      switch (answer) {
        case Answer::Slow:
          server.Hold();
          res.set_content(kServerConfig, "application/json");
          break;
        case Answer::NotFound:
          res.status = 404;
          res.set_content("no such file", "text/plain");
          break;
        case Answer::Broken:
          res.set_content(kBrokenConfig, "application/json");
          break;
        case Answer::RedirectHere:
          res.set_redirect(server.Url("/moved/MainConfig.json"));
          break;
        case Answer::RedirectElsewhere:
          res.set_redirect(elsewhere.Url("/cfg/MainConfig.json"));
          break;
        case Answer::Custom: {
          std::lock_guard lock(bodyMutex);
          res.set_content(customBody, "application/json");
          break;
        }
        default:
          res.set_content(kServerConfig, "application/json");
      }
    });
    server.server.Get("/moved/MainConfig.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kServerConfig, "application/json");
    });
    elsewhere.server.Get("/cfg/MainConfig.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kServerConfig, "application/json");
    });
    // One request per connection, so stopping the server never waits on an idle kept-alive one.
    server.server.set_keep_alive_max_count(1);
    server.Start();
    elsewhere.Start();
    // An address where nothing listens any more: a server that has been stopped.
    LoopbackServer gone;
    gone.Start();
    downUrl = gone.Url("/cfg");
  }
  void TearDown() override {
    server.Stop();
    ConfigTest::TearDown();
  }

  // Runs one load of "MainConfig.json" to its end; false when it never ended.
  bool LoadMainConfig(const std::string& serverUrl) {
    bool done = false;
    auto& config = ConfigMgr::Ins();
    root->StartRoutine(MarkWhenDone(
        config.LoadRemoteFile(serverUrl, "MainConfig.json", false, config.ParserOf(&ConfigMgr::ParseConfig)), done));
    return RunUntil([&] { return done; }, 8);
  }
  std::string CachePath() { return *ConfigMgr::Ins().CachePath("MainConfig.json"); }
  std::optional<std::string> CachedText() {
    if (!fs::exists(CachePath())) return std::nullopt;
    return eng::FileSystem::ReadText(CachePath());
  }
  bool Logged(const LogCapture& log, const std::string& line) {
    for (const auto& [level, text] : log.lines)
      if (text == line) return true;
    return false;
  }

  enum class Answer { Ok, Slow, NotFound, Broken, Down, RedirectHere, RedirectElsewhere, Custom };
  std::mutex bodyMutex;
  std::string customBody;
  LoopbackServer server;
  // Another origin (another port) than the asset server's.
  LoopbackServer elsewhere;
  std::atomic<int> requests{0};
  std::atomic<Answer> answer{Answer::Ok};
  std::string downUrl;
};

TEST_F(ConfigMgrTest, MainConfigFallsBackFromServerToCacheToPackedCopy) {
  struct Case {
    const char* name;
    Answer answer;
    const char* cached;  // null: no cached copy
    int interval;        // which copy was parsed
    const char* cacheAfter;
  };
  const Case cases[] = {
      {"server answers", Answer::Ok, kCachedConfig, 45, kServerConfig},
      {"server answers, first download", Answer::Ok, nullptr, 45, kServerConfig},
      {"server down, cached copy", Answer::Down, kCachedConfig, 60, kCachedConfig},
      {"server down, no cached copy", Answer::Down, nullptr, 90, nullptr},
      {"answer slower than 2 s", Answer::Slow, kCachedConfig, 60, kCachedConfig},
      {"404", Answer::NotFound, nullptr, 90, nullptr},
      {"body does not parse, cached copy", Answer::Broken, kCachedConfig, 60, kCachedConfig},
      {"body does not parse, no cached copy", Answer::Broken, nullptr, 90, nullptr},
      {"redirect on the same server", Answer::RedirectHere, kCachedConfig, 45, kServerConfig},
      {"redirect to another server, cached copy", Answer::RedirectElsewhere, kCachedConfig, 60, kCachedConfig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLoader();
    eng::FileSystem::DeleteFile(CachePath());
    if (c.cached) WriteFile("data/download/MainConfig.json", c.cached);
    answer = c.answer;
    LogCapture log;
    const int before = ConfigMgr::Ins().FinishedNum();
    ASSERT_TRUE(LoadMainConfig(c.answer == Answer::Down ? downUrl : server.Url("/cfg")));
    if (c.answer == Answer::Slow) server.Release();
    ASSERT_TRUE(ConfigMgr::Ins().configModel);
    EXPECT_EQ(ConfigMgr::Ins().configModel->interTimeInterval, c.interval);
    EXPECT_EQ(ConfigMgr::Ins().FinishedNum(), before + 1);
    EXPECT_EQ(CachedText(), c.cacheAfter ? std::optional<std::string>(c.cacheAfter) : std::nullopt);
    if (c.interval == 60) {
      EXPECT_TRUE(Logged(log, "load" + CachePath()));
    }
    if (c.answer == Answer::RedirectElsewhere) {
      EXPECT_TRUE(log.Mentions("refused: another host"));
    }
    EXPECT_TRUE(log.Errors().empty());
  }
}

// An answer that parses but is no main configuration, or is far too large, is refused like a broken
// one: the good cached copy is used and kept.
TEST_F(ConfigMgrTest, ADownloadThatIsNoConfigurationLeavesTheCacheAlone) {
  const std::pair<const char*, std::string> answers[] = {
      {"empty", ""},
      {"blank", "  \n"},
      {"null", "null"},
      {"a list", "[1, 2]"},
      {"none of the members", R"({"unrelated": 1})"},
      {"a member given twice", R"({"showInter": 0, "interTimeInterval": 45, "interTimeInterval": 5})"},
      {"50 MB", R"({"showInter": 0, "pad": ")" + std::string(50u << 20, 'x') + "\"}"},
  };
  for (const auto& [name, body] : answers) {
    SCOPED_TRACE(name);
    ResetLoader();
    CachePath();  // makes the folder
    WriteFile("data/download/MainConfig.json", kCachedConfig);
    {
      std::lock_guard lock(bodyMutex);
      customBody = body;
    }
    answer = Answer::Custom;
    LogCapture log;
    ASSERT_TRUE(LoadMainConfig(server.Url("/cfg")));
    ASSERT_TRUE(ConfigMgr::Ins().configModel);
    EXPECT_EQ(ConfigMgr::Ins().configModel->interTimeInterval, 60);
    EXPECT_EQ(CachedText(), std::optional<std::string>(kCachedConfig));
    // The 50 MB answer is cut off by the client (or by the time limit on a busy machine) before any check.
    if (body.size() < ConfigMgr::kMaxFileBytes) {
      EXPECT_TRUE(log.Mentions("MainConfig.json: refused the copy from"));
    }
  }
}

// A pipe would freeze the frame loop and a device flood memory: anything but a regular file of a
// sensible size is refused before it is read, with one line saying what it is.
TEST_F(ConfigMgrTest, APackedFileThatIsNoRegularFileIsRefusedUnread) {
  const fs::path packed = folder.Path() / "assets/Local/TaskConfig.json";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* says;
  };
  const Case cases[] = {
      {"named pipe", [&] { ASSERT_EQ(mkfifo(packed.c_str(), 0644), 0); }, "is a named pipe"},
      {"folder", [&] { fs::create_directory(packed); }, "is a folder"},
      {"device", [&] { fs::create_symlink("/dev/zero", packed); }, "is a device"},
      {"too large", [&] { std::ofstream(packed) << std::string(5u << 20, ' '); }, "more than the 4194304 allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLoader();
    fs::remove_all(packed);
    c.make();
    LogCapture log;
    bool done = false;
    root->StartRoutine(
        MarkWhenDone(ConfigMgr::Ins().LoadRemoteFile("", "TaskConfig.json", true,
                                                     ConfigMgr::Ins().ParserOf(&ConfigMgr::ParseTaskConfig)),
                     done));
    ASSERT_TRUE(RunUntil([&] { return done; }, 3));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.says), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(ConfigMgr::Ins().allTaskData);
    fs::remove_all(packed);
  }
}

TEST_F(ConfigMgrTest, LoadingLocallyAsksNoServerAndWritesNoCache) {
  GameSettings settings;
  settings.assetServerBaseUrl = server.Url("/cfg");
  GameSettings::SetCurrent(settings);
  bool done = false;
  root->StartRoutine(MarkWhenDone(ConfigMgr::Ins().OnInit(true), done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(ConfigMgr::Ins().configModel->interTimeInterval, 90);
  EXPECT_TRUE(localize->GetIsReady());
  EXPECT_GE(ConfigMgr::Ins().levelConfigDatas.size(), 12u);
  EXPECT_FALSE(ConfigMgr::Ins().allTaskData->careDescribeData.empty());
  EXPECT_TRUE(fs::is_directory(folder / "data/download"));
  EXPECT_TRUE(fs::is_empty(folder / "data/download"));
  GameSettings::SetCurrent({});
}

TEST_F(ConfigMgrTest, AFileWithNoUsableCopyStopsStartUpWithOneErrorLine) {
  WriteFile("assets/Local/MultiLanguage.txt", "Key\tChineseSimplified\tEnglish\nID_1\ta\tb\nID_1\tc\td\n");
  LogCapture log;
  bool done = false;
  root->StartRoutine(MarkWhenDone(ConfigMgr::Ins().OnInit(true), done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string line = log.Errors()[0];
  EXPECT_EQ(line.rfind("MultiLanguage.txt: no copy can be used", 0), 0u) << line;
  EXPECT_NE(line.find("line 3 (ID_1): the key is already on line 2"), std::string::npos) << line;
  EXPECT_NE(line.find("the game cannot start"), std::string::npos) << line;
  EXPECT_TRUE(ConfigMgr::Ins().StartupFailed());
  EXPECT_FALSE(localize->GetIsReady());
}

TEST_F(ConfigMgrTest, AnUnreadablePackedCopyIsAskedForAFewTimesThenGivenUp) {
  fs::remove(folder / "assets/Local/TaskConfig.json");
  LogCapture log;
  bool done = false;
  root->StartRoutine(MarkWhenDone(ConfigMgr::Ins().OnInit(true), done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0].rfind("TaskConfig.json: no copy can be used (packed copy file://", 0), 0u);
  // A cached copy, when there is one, stands in for the unreadable packed copy.
  ConfigMgr::Ins().allTaskData.reset();
  WriteFile("data/download/TaskConfig.json", R"({"careDescribeData": [["<M>Hi", "<S>Hello", "<C>"]]})");
  done = false;
  root->StartRoutine(
      MarkWhenDone(ConfigMgr::Ins().LoadRemoteFile("", "TaskConfig.json", true,
                                                   ConfigMgr::Ins().ParserOf(&ConfigMgr::ParseTaskConfig)),
                   done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  ASSERT_TRUE(ConfigMgr::Ins().allTaskData);
  EXPECT_EQ(ConfigMgr::Ins().allTaskData->careDescribeData[0][0], "<M>Hi");
}

TEST_F(ConfigMgrTest, ALevelsColourTableComesFromItsPackedCopyAndAddsToTheList) {
  WriteFile("assets/Local/Color_7.csv", "255,0,0,0,255,0\r\n\r\n,,,10,20,30\r\n");
  auto& config = ConfigMgr::Ins();
  config.mColorList.push_back({});
  const int before = config.FinishedNum();
  bool done = false;
  root->StartRoutine(MarkWhenDone(
      config.LoadRemoteFile("", "Color_7.csv", true, config.ParserOf(&ConfigMgr::ParseColorInfoFile)), done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(config.FinishedNum(), before + 1);
  const std::vector<DrawColorBean> expected = {
      {}, {0, 0, {255, 0, 0, 1}}, {0, 1, {0, 255, 0, 1}}, {1, 0, {10, 20, 30, 1}}};
  EXPECT_EQ(config.mColorList, expected);
  EXPECT_FALSE(fs::exists(folder / "data/download/Color_7.csv"));
}

TEST_F(ConfigMgrTest, CachePathsStayInTheDownloadFolder) {
  EXPECT_EQ(ConfigMgr::Ins().CachePath("Color_3.csv"), folder / "data/download/Color_3.csv");
  EXPECT_TRUE(fs::is_directory(folder / "data/download"));
  LogCapture log;
  for (const char* name : {"../prefs.db", "/etc/passwd", ""}) EXPECT_FALSE(ConfigMgr::Ins().CachePath(name)) << name;
  bool done = false;
  root->StartRoutine(MarkWhenDone(ConfigMgr::Ins().LoadRemoteFile("", "../settings.json", true, {}), done));
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_NE(log.Errors().back().find("\"../settings.json\": not a file name the game loads"), std::string::npos);
  EXPECT_EQ(ConfigMgr::PackedUrl("a b.json"), "file://" + (folder / "assets") + "/Local/a%20b.json");
}

TEST_F(ConfigMgrTest, AssetServerAddressNamesEnvironmentChannelAndVersion) {
  GameSettings settings;
  settings.assetServerBaseUrl = "https://cdn.example/parlor/config";
  settings.channelName = "Android";
  GameSettings::SetCurrent(settings);
  root->environment = Environment::Production;
  // No native host here, so the version name is empty.
  EXPECT_EQ(AppConst::AssetServerUrl(), "https://cdn.example/parlor/config/Production/Android/V");
  root->environment = Environment::Dev;
  EXPECT_EQ(AppConst::AssetServerUrl(), "https://cdn.example/parlor/config/Dev/Android/V");
  GameSettings::SetCurrent({});
}

// Ad fields out of range are named once each: a negative interval takes its default, an unknown banner
// edge stays as written (it means the top); the rest of the file is kept.
TEST_F(ConfigMgrTest, OutOfRangeAdFieldsAreNamedAndTheirDefaultsApply) {
  struct Case {
    const char* text;
    int interval;
    const char* edge;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {R"({"showInter": 0, "interTimeInterval": -5, "bannerPos": "Bottom"})",
       30,
       "Bottom",
       {"MainConfig.json: /interTimeInterval: -5 seconds is negative; the default 30 applies",
        R"(MainConfig.json: /bannerPos: "Bottom" is neither "bottom" nor "top"; the banner shows at the top)"}},
      {R"({"showInter": 0, "bannerPos": ""})",
       30,
       "",
       {R"(MainConfig.json: /bannerPos: "" is neither "bottom" nor "top"; the banner shows at the top)"}},
      {R"({"showInter": 0, "interTimeInterval": 0, "bannerPos": "top"})", 0, "top", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    std::string fault;
    ASSERT_TRUE(ConfigMgr::Ins().ParseConfig(c.text, fault)) << fault;
    EXPECT_EQ(ConfigMgr::Ins().configModel->showInter, 0);
    EXPECT_EQ(ConfigMgr::Ins().configModel->interTimeInterval, c.interval);
    EXPECT_EQ(ConfigMgr::Ins().configModel->bannerPos, c.edge);
    EXPECT_EQ(log.Problems(), c.warnings);
  }
}

}  // namespace
