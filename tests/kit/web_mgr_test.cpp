#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "kit/web_mgr.h"
#include "platform/render/png_codec.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

using namespace parlor;

namespace {

class WebMgrTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::FileSystem::SetDataDir(folder / "data");
    eng::Image image(3, 2, {10, 20, 30, 255});
    std::string error;
    ASSERT_TRUE(eng::PngCodec::Save(image, folder / "pic.png", error)) << error;
    png = *eng::FileSystem::ReadText(folder / "pic.png");
    server.server.set_keep_alive_max_count(1);
    server.server.Get("/pic.png", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      contentType = req.get_header_value("Content-Type");
      res.set_content(png, "image/png");
    });
    server.server.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      contentType = req.get_header_value("Content-Type");
      res.set_content("hello", "text/plain");
    });
    server.server.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
      contentType = req.get_header_value("Content-Type");
      res.status = 500;
      res.set_content("echo " + req.body, "text/plain");
    });
    server.Start();
    LoopbackServer gone;
    gone.Start();
    unreachable = gone.Url("/pic.png");
  }
  void TearDown() override {
    server.Stop();
    eng::FileSystem::ResetDirs();
    CoreTest::TearDown();
  }
  // Frames with real time for the transfers, until nothing is in flight (and a few frames more).
  void Settle() {
    for (int i = 0; i < 2000 && eng::HttpClient::Main().ActiveCount() > 0; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(3);
  }

  ScratchFolder folder;
  std::string png;
  LoopbackServer server;
  std::string unreachable;
  std::atomic<int> requests{0};
  std::string contentType;
};

TEST_F(WebMgrTest, PicturesArriveNamedAfterTheirAddressAndErrorsGiveNothing) {
  std::optional<eng::TexturePtr> picture, missing;
  WebMgr::Ins().ReqTexture(server.Url("/pic.png"), [&](eng::TexturePtr t) { picture = t; });
  WebMgr::Ins().ReqTexture(server.Url("/nothing.png"), [&](eng::TexturePtr t) { missing = t; });
  LogCapture log;
  Settle();
  ASSERT_TRUE(picture && *picture);
  EXPECT_EQ((*picture)->Width(), 3);
  EXPECT_EQ((*picture)->Pixels().At(2, 1).g, 20);
  EXPECT_EQ((*picture)->Name(), server.Url("/pic.png"));
  ASSERT_TRUE(missing) << "an HTTP error still calls back";
  EXPECT_EQ(*missing, nullptr);
  EXPECT_TRUE(contentType.empty()) << "a picture is asked for without a form header";
}

TEST_F(WebMgrTest, NothingIsSentForAnEmptyAddressAndAnUnreachableHostNeverCallsBack) {
  LogCapture log;
  int calls = 0;
  WebMgr::Ins().ReqTexture("", [&](eng::TexturePtr) { ++calls; });
  WebMgr::Ins().ReqTexture(unreachable, [&](eng::TexturePtr) { ++calls; });
  WebMgr::Ins().ReqAudioClip(unreachable, [&](eng::AudioClipPtr) { ++calls; });
  WebMgr::Ins().DownloadFile(unreachable, [&](const std::string*) { ++calls; });
  Settle();
  EXPECT_EQ(calls, 0);
  int warnings = 0;
  for (const auto& [level, line] : log.lines) warnings += line == "ConnectionError";
  EXPECT_EQ(warnings, 3);
}

TEST_F(WebMgrTest, TextDownloadsPassTheTextOrNullWithTheErrorLogged) {
  std::optional<std::string> text;
  bool gotNull = false;
  WebMgr::Ins().DownloadFile(server.Url("/text"), [&](const std::string* t) { text = *t; });
  WebMgr::Ins().DownloadFile(server.Url("/missing"), [&](const std::string* t) { gotNull = t == nullptr; });
  LogCapture log;
  Settle();
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  EXPECT_TRUE(gotNull);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(WebMgrTest, FileDownloadsReportProgressAndFinishOnlyWhenWritten) {
  float lastProgress = -1;
  int finished = 0;
  const std::string target = folder / "pic-copy.png";
  WebMgr::Ins().DownloadFile(
      server.Url("/pic.png"), target, [&](float f) { lastProgress = f; }, [&] { ++finished; });
  WebMgr::Ins().DownloadFile(server.Url("/missing"), folder / "missing.bin", {}, [&] { ++finished; });
  LogCapture log;
  Settle();
  EXPECT_EQ(lastProgress, 1.f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(eng::FileSystem::ReadText(target), png);
  EXPECT_FALSE(eng::FileSystem::Exists(folder / "missing.bin"));
}

TEST_F(WebMgrTest, BuiltRequestsCarryTheirBodyAndTypeAndAnErrorStatusStillCallsBack) {
  eng::HttpRequest request = WebMgr::CreateWebRequest(server.Url("/post"), R"({"a":1})", "application/json");
  EXPECT_EQ(request.method, eng::HttpMethod::Post);
  EXPECT_EQ(request.timeoutSeconds, 10);
  std::optional<eng::HttpResult> result;
  root->StartRoutine(WebMgr::Ins().SendWebRequest(request, [&](const eng::HttpResult& r) { result = r; }));
  Settle();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 500);
  EXPECT_EQ(result->body, R"(echo {"a":1})");
  EXPECT_EQ(contentType, "application/json");
  EXPECT_TRUE(WebMgr::CreateWebRequest("http://x").headers.empty());
}

TEST_F(WebMgrTest, PicturesOfAnyFormatTheImageLibraryReadsArrive) {
  const std::string jpeg = *eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/tests/kit/data/blue.jpg");
  server.server.Get("/pic.jpg",
                    [&](const httplib::Request&, httplib::Response& res) { res.set_content(jpeg, "image/jpeg"); });
  eng::TexturePtr picture;
  WebMgr::Ins().ReqTexture(server.Url("/pic.jpg"), [&](eng::TexturePtr t) { picture = t; });
  Settle();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 4);
  EXPECT_NEAR(picture->Pixels().At(1, 1).b, 200, 4);
}

// Only a successful answer that is a sound of the asked kind becomes a clip; an error page never does.
TEST_F(WebMgrTest, SoundsAreKeptOnlyWhenTheAnswerIsASound) {
  const std::string wav =
      *eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/Sound/tap.wav");
  const std::string page = "<html><body>Not Found</body></html>";
  struct Case {
    const char* path;
    int status;
    std::string body;
    AudioType type;
    bool kept;
  };
  const Case cases[] = {
      {"/tap.wav", 200, wav, AudioType::WAV, true},      {"/gone.wav", 404, page, AudioType::WAV, false},
      {"/page.mp3", 200, page, AudioType::MPEG, false},  {"/page.ogg", 200, page, AudioType::OGGVORBIS, false},
      {"/wav-as.mp3", 503, wav, AudioType::MPEG, false},
  };
  for (const Case& c : cases) {
    server.server.Get(c.path, [&c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "application/octet-stream");
    });
  }
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<eng::AudioClipPtr> clip;
    WebMgr::Ins().ReqAudioClip(
        server.Url(c.path), [&](eng::AudioClipPtr got) { clip = got; }, c.type);
    Settle();
    ASSERT_TRUE(clip) << "an answer always calls back";
    EXPECT_EQ(*clip != nullptr, c.kept);
    if (*clip) {
      EXPECT_EQ(eng::FileSystem::ReadText((*clip)->file), wav);
    }
  }
}

// The fraction that has arrived, step by step; a failed download never reports 1.
TEST_F(WebMgrTest, FileDownloadsReportTheRealFractionAndNeverCompleteOnFailure) {
  constexpr size_t kChunk = 4096, kChunks = 4;
  server.server.Get("/slow.bin", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(kChunk * kChunks, "application/octet-stream",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(80));
                               const std::string chunk(kChunk, char('a' + offset / kChunk));
                               return sink.write(chunk.data(), chunk.size());
                             });
  });
  server.server.Get("/fails.bin", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content(std::string(kChunk, 'x'), "application/octet-stream");
  });
  std::vector<float> good, bad;
  int finished = 0;
  WebMgr::Ins().DownloadFile(
      server.Url("/slow.bin"), folder / "slow.bin", [&](float f) { good.push_back(f); }, [&] { ++finished; });
  WebMgr::Ins().DownloadFile(
      server.Url("/fails.bin"), folder / "fails.bin", [&](float f) { bad.push_back(f); }, [&] { ++finished; });
  LogCapture log;
  Settle();
  ASSERT_FALSE(good.empty());
  EXPECT_EQ(good.back(), 1.f);
  EXPECT_TRUE(std::is_sorted(good.begin(), good.end()));
  EXPECT_TRUE(std::any_of(good.begin(), good.end(), [](float f) { return f > 0 && f < 1; })) << "a fraction on the way";
  EXPECT_TRUE(std::none_of(bad.begin(), bad.end(), [](float f) { return f >= 1; }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(eng::FileSystem::ReadText(folder / "slow.bin")->size(), kChunk * kChunks);
}

}  // namespace
