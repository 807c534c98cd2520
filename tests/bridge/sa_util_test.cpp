#include "bridge/sa_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/render/png_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/services/local_clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/picture_headers.h"
#include "support/scratch_folder.h"

namespace parlor {
namespace {

using namespace std::chrono;

TEST(SAUtilText, FormatTimeWritesHoursMinutesSeconds) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {3725, "01:02:05"}, {360000, "100:00:00"},       {59.9f, "00:00:59"}, {0, "00:00:00"},
      {-5, "00:00:00"},   {std::nanf(""), "00:00:00"}, {86399, "23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(SAUtil::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(SAUtilText, DaysToTargetDateCountsCalendarDays) {
  // Late in the evening: a date from the early morning of yesterday is still one day away.
  eng::LocalClock::SetFixed(sys_days{2024y / 3 / 1} + 23h + 30min);
  const struct {
    const char* date;
    int days;
  } cases[] = {
      {"2024-02-29 00:10:00", 1},         {"2024-03-01", 0}, {"2024/03/02 08:00:00", -1}, {"02/28/2024 23:59:59", 2},
      {"2023-03-01T12:00:00+08:00", 366},
  };
  for (const auto& c : cases) EXPECT_EQ(SAUtil::DaysToTargetDate(c.date), c.days) << c.date;
  LogCapture log;
  for (const char* bad : {"", "yesterday", "2024-02-30", "2024-3-1", "2024-03-01x"}) {
    EXPECT_FALSE(SAUtil::DaysToTargetDate(bad)) << bad;
    EXPECT_TRUE(log.Mentions("\"" + std::string(bad) + "\" is not a date")) << bad;
  }
  eng::LocalClock::Reset();
}

TEST(SAUtilText, WideScreenFromTheWindowShape) {
  EXPECT_FALSE(SAUtil::isWidthSreen());
  eng::DeviceInfo::SetScreenSize(1536, 2048);
  EXPECT_TRUE(SAUtil::isWidthSreen());
  eng::DeviceInfo::Reset();
}

class SAUtilTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::FileSystem::SetDataDir(scratch / "data");
    eng::FileSystem::SetCacheDir(scratch / "cache");
    window = eng::GameObject::Create("Window");
    window->AddComponent<eng::RectTransform>();
  }
  void TearDown() override {
    eng::FileSystem::ResetDirs();
    CoreTest::TearDown();
  }
  ScratchFolder scratch;
  eng::GameObject* window = nullptr;
};

TEST_F(SAUtilTest, WindowSlidesInFromAboveAndLeavesUpwards) {
  SAUtil::WindowMove(window, 2560, 0.5f);
  EXPECT_FLOAT_EQ(window->LocalPosition().y, 2560);
  Frames(15);
  // Out-back overshoots below its goal before it settles.
  EXPECT_LT(window->LocalPosition().y, 0);
  Frames(20);
  EXPECT_FLOAT_EQ(window->LocalPosition().y, 0);
  bool done = false;
  SAUtil::HideWindowMove(window, -2560, 0.3f, [&] { done = true; });
  Frames(3);
  // In-back first pulls the other way.
  EXPECT_LT(window->LocalPosition().y, 0);
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(window->LocalPosition().y, 2560);
}

TEST_F(SAUtilTest, WindowGrowsAndShrinksAndColourFills) {
  SAUtil::WindowScaleShow(window, 0.25f);
  EXPECT_FLOAT_EQ(window->LocalScale().x, 0);
  Frames(20);
  EXPECT_FLOAT_EQ(window->LocalScale().x, 1);
  bool done = false;
  SAUtil::HideWindowScale(window, 0.25f, [&] { done = true; });
  Frames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(window->LocalScale().y, 0);

  auto* image = window->AddComponent<eng::UiImage>();
  SAUtil::ColorFill(image, 0.2f, {1, 0, 0, 1});
  Frames(15);
  EXPECT_FLOAT_EQ(image->GetColor().g, 0);
  // Nothing is left to tween once the image is gone, and nothing breaks.
  SAUtil::ColorFill(image, 1.f, {0, 1, 0, 1});
  window->DestroyImmediate();
  window = nullptr;
  Frames(5);
  EXPECT_EQ(world->Tweens().ActiveCount(), 0u);
}

TEST_F(SAUtilTest, FoldersAreMadeUnderTheirStorage) {
  EXPECT_EQ(SAUtil::GetFolderInTemp("shots"), scratch / "cache/shots");
  EXPECT_EQ(SAUtil::GetFolderInPersist("a/b"), scratch / "data/a/b");
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "data/a/b"));
  LogCapture log;
  EXPECT_EQ(SAUtil::GetFolderInPersist("../out"), "");
  EXPECT_EQ(SAUtil::GetFolderInTemp("/etc"), "");
  // A file where the folder should be.
  std::ofstream(scratch / "data/taken") << "x";
  EXPECT_EQ(SAUtil::GetFolderInPersist("taken"), "");
  EXPECT_TRUE(log.Mentions("\"../out\" is not a folder name under"));
}

TEST_F(SAUtilTest, CacheFileNamesComeFromTheAddress) {
  EXPECT_EQ(SAUtil::CacheFileFor("https://cdn.example/a/b/pic.png?v=2", "heads"),
            scratch / "data/thumbnail/heads/pic.png");
  EXPECT_EQ(SAUtil::CacheFileFor("http://other.example/pic.png", "heads"), scratch / "data/thumbnail/heads/pic.png");
  LogCapture log;
  for (const char* url : {"https://cdn.example/", "https://cdn.example/a/..", "https://cdn.example/.",
                          "https://cdn.example/a\\..\\..\\prefs.db", ""}) {
    EXPECT_FALSE(SAUtil::CacheFileFor(url, "heads")) << url;
    EXPECT_TRUE(log.Mentions("has no file name to cache it under")) << url;
  }
  EXPECT_FALSE(SAUtil::CacheFileFor("https://cdn.example/pic.png", "../../x"));
}

class PictureCacheTest : public SAUtilTest {
 protected:
  void SetUp() override {
    SAUtilTest::SetUp();
    eng::Image picture(3, 2, {200, 10, 30, 255});
    std::string error;
    ASSERT_TRUE(eng::PngCodec::Save(picture, scratch / "pic.png", error)) << error;
    std::ifstream in(scratch / "pic.png", std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), {});
    server.server.Get(R"(/img/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      ++served;
      if (request.matches[1] == "missing.png") {
        response.status = 404;
        return;
      }
      if (request.matches[1] == "huge.png")
        return response.set_content(picture_headers::Png(20000, 20000), "image/png");
      response.set_content(request.matches[1] == "junk.png" ? std::string("not a picture") : png, "image/png");
    });
    // One request a connection, so stopping the server never waits on an idle one.
    server.server.set_keep_alive_max_count(1);
    server.Start();
    image = window->AddComponent<eng::UiImage>();
  }
  bool Shows(int width, int height) {
    const eng::SpritePtr& sprite = image->GetSprite();
    return sprite && sprite->Rect().w == width && sprite->Rect().h == height;
  }
  bool Run(eng::Routine routine) {
    bool done = false;
    root->StartRoutine([](eng::Routine r, bool* d) -> eng::Routine {
      co_await std::move(r);
      *d = true;
    }(std::move(routine), &done));
    return RunUntil([&] { return done; });
  }

  LoopbackServer server;
  std::string png;
  std::atomic<int> served{0};
  eng::UiImage* image = nullptr;
};

TEST_F(PictureCacheTest, FirstDownloadIsCachedAndTheSecondReadFromTheCache) {
  ASSERT_TRUE(Run(SAUtil::RequestTexture(server.Url("/img/pic.png"), image, "heads")));
  EXPECT_TRUE(Shows(3, 2));
  EXPECT_EQ(served, 1);
  const std::string cached = scratch / "data/thumbnail/heads/pic.png";
  ASSERT_TRUE(std::filesystem::exists(cached));

  image->SetSprite(nullptr);
  server.Stop();
  ASSERT_TRUE(Run(SAUtil::RequestTexture(server.Url("/img/pic.png"), image, "heads")));
  EXPECT_TRUE(Shows(3, 2));
  EXPECT_EQ(served, 1);

  // The sprite form shares the file and pivots at the lower left.
  eng::SpritePtr got;
  ASSERT_TRUE(Run(
      SAUtil::RequestSprit("https://elsewhere.invalid/x/pic.png", image, "heads", [&](eng::SpritePtr s) { got = s; })));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Pivot().x, 0);
  EXPECT_EQ(got->Pivot().y, 0);
}

TEST_F(PictureCacheTest, AFileAddressIsShownButNeverCached) {
  ASSERT_TRUE(Run(SAUtil::RequestTexture("file://" + (scratch / "pic.png"), image, "local")));
  EXPECT_TRUE(Shows(3, 2));
  EXPECT_FALSE(std::filesystem::exists(scratch / "data/thumbnail/local/pic.png"));
}

TEST_F(PictureCacheTest, FailuresLeaveTheImageAndTheCacheAlone) {
  LogCapture log;
  for (const char* name : {"missing.png", "junk.png"}) {
    int completions = 0;
    eng::SpritePtr got = eng::Sprite::Placeholder("before");
    ASSERT_TRUE(Run(SAUtil::RequestSprit(server.Url(std::string("/img/") + name), image, "heads",
                                         [&](eng::SpritePtr s) { got = s, ++completions; })));
    EXPECT_EQ(completions, 1) << name;
    EXPECT_FALSE(got) << name;
    EXPECT_FALSE(image->GetSprite()) << name;
    EXPECT_FALSE(std::filesystem::exists(scratch / ("data/thumbnail/heads/" + std::string(name)))) << name;
  }
  EXPECT_EQ(log.Errors().size(), 2u);
  for (const std::string& line : log.Errors()) EXPECT_EQ(line.rfind("RequestTexture Error", 0), 0u) << line;

  // A damaged cache file is fetched again and replaced.
  const std::string cached = scratch / "data/thumbnail/heads/pic.png";
  std::filesystem::create_directories(scratch / "data/thumbnail/heads");
  std::ofstream(cached) << "broken";
  ASSERT_TRUE(Run(SAUtil::RequestTexture(server.Url("/img/pic.png"), image, "heads")));
  EXPECT_TRUE(Shows(3, 2));
  std::string error;
  EXPECT_TRUE(eng::PngCodec::Load(cached, error)) << error;
}

// A few hundred bytes declaring 20000 x 20000 pixels are refused from the header, in one line naming them.
TEST_F(PictureCacheTest, APictureDeclaringTooManyPixelsIsRefusedBeforeItIsDecoded) {
  LogCapture log;
  ASSERT_TRUE(Run(SAUtil::RequestTexture(server.Url("/img/huge.png"), image, "heads")));
  EXPECT_FALSE(image->GetSprite());
  EXPECT_FALSE(std::filesystem::exists(scratch / "data/thumbnail/heads/huge.png"));
  ASSERT_EQ(log.Problems().size(), 1u);
  EXPECT_NE(log.Problems()[0].find("huge.png\" declares 20000 x 20000 pixels"), std::string::npos) << log.Problems()[0];
}

TEST_F(PictureCacheTest, AnImageGoneWhileWaitingIsLeftAlone) {
  eng::Handle<eng::UiImage> handle(image);
  root->StartRoutine(SAUtil::RequestTexture(server.Url("/img/pic.png"), handle, "heads"));
  window->DestroyImmediate();
  window = nullptr;
  EXPECT_TRUE(RunUntil([&] { return std::filesystem::exists(scratch / "data/thumbnail/heads/pic.png"); }));
}

}  // namespace
}  // namespace parlor
