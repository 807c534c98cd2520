#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "core/web_mgr.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "support/loopback_server.h"
#include "platform/render/png_codec.h"
#include "support/scratch_folder.h"

using namespace parlor;

namespace {

class WebMgrTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Keeps whatever the downloads store inside the scratch folder; TearDown undoes it.
    eng::FileSystem::SetDataDir(folder / "data");
    eng::Image image(3, 2, {10, 20, 30, 255});
    std::string error;
    ASSERT_TRUE(eng::PngCodec::Save(image, folder / "pic.png", error)) << error;
    // Reads the encoded file back so that the server sends, and the tests compare, exactly these
    // bytes.
    png = *eng::FileSystem::ReadText(folder / "pic.png");
    // One request per connection, so the server doesn't hold a connection open waiting for
    // another.
    server.server.set_keep_alive_max_count(1);
    server.server.Get("/pic.png", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      contentType = req.get_header_value("Content-Type");
      res.set_content(png, "image/png");
    });
    server.server.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      // Keeps the header of the latest request to any of these routes. A path without a route
      // leaves it unchanged.
      contentType = req.get_header_value("Content-Type");
      res.set_content("hello", "text/plain");
    });
    server.server.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
      contentType = req.get_header_value("Content-Type");
      // An error status together with an echoed body lets one test check that the request body
      // arrived and that the answer's body survives the error.
      res.status = 500;
      res.set_content("echo " + req.body, "text/plain");
    });
    server.Start();
    // Started only to obtain a well-formed address. The server goes out of scope when SetUp ends,
    // and the tests count on connections to that address failing afterwards.
    LoopbackServer gone;
    gone.Start();
    unreachable = gone.Url("/pic.png");
  }
  void TearDown() override {
    // The server stops first because its handlers use this fixture's members.
    server.Stop();
    eng::FileSystem::ResetDirs();
    CoreTest::TearDown();
  }
  // Frames with real time for the transfers, until nothing is in flight (and a few frames more).
  void Settle() {
    // The loop ends as soon as nothing is active, so requests must be started before the call.
    // After 2000 passes it gives up without a failure, leaving that to the test's own checks.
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
  // The optional separates three outcomes: empty means no callback, a null pointer means a
  // callback without a picture, and otherwise the picture arrived.
  std::optional<eng::TexturePtr> picture, missing;
  WebMgr::Ins().ReqTexture(server.Url("/pic.png"), [&](eng::TexturePtr t) { picture = t; });
  WebMgr::Ins().ReqTexture(server.Url("/nothing.png"), [&](eng::TexturePtr t) { missing = t; });
  LogCapture log;
  Settle();
  ASSERT_TRUE(picture && *picture);
  EXPECT_EQ((*picture)->Width(), 3);
  // The last pixel of the 3 by 2 image; 20 is the green value it was filled with.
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
  // Counts only lines that are exactly this text. Four requests are made but three lines are
  // expected, since the empty address is never tried.
  for (const auto& [level, line] : log.lines) warnings += line == "ConnectionError";
  EXPECT_EQ(warnings, 3);
}

TEST_F(WebMgrTest, TextDownloadsPassTheTextOrNullWithTheErrorLogged) {
  std::optional<std::string> text;
  bool gotNull = false;
  // Copies the text during the callback. This would dereference null if the download failed, so
  // only the address that succeeds uses it.
  WebMgr::Ins().DownloadFile(server.Url("/text"), [&](const std::string* t) { text = *t; });
  WebMgr::Ins().DownloadFile(server.Url("/missing"), [&](const std::string* t) { gotNull = t == nullptr; });
  LogCapture log;
  Settle();
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  EXPECT_TRUE(gotNull);
  // Only the missing address logs an error; the successful download adds none.
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(WebMgrTest, FileDownloadsReportProgressAndFinishOnlyWhenWritten) {
  float lastProgress = -1;
  int finished = 0;
  const std::string target = folder / "pic-copy.png";
  WebMgr::Ins().DownloadFile(server.Url("/pic.png"), target, [&](float f) { lastProgress = f; }, [&] { ++finished; });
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
  // SendWebRequest gives a routine, so it has to be handed to root, which advances it as frames
  // pass.
  root->StartRoutine(WebMgr::Ins().SendWebRequest(request, [&](const eng::HttpResult& r) { result = r; }));
  Settle();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 500);
  EXPECT_EQ(result->body, R"(echo {"a":1})");
  EXPECT_EQ(contentType, "application/json");
  // Without a body and type the request carries no headers at all.
  EXPECT_TRUE(WebMgr::CreateWebRequest("http://x").headers.empty());
}

}  // namespace
