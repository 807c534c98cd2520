#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/event_mgr.h"
#include "platform/host/frame_capture.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/png_codec.h"
#include "platform/services/pictures_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"
#include "screens/back_button.h"
#include "screens/photo_album.h"
#include "screens_fixture.h"
#include "stage/role_bg_control.h"
#include "support/log_capture.h"

using namespace parlor;

namespace {

// Writes down the capture notifications as "selected 2", "cancel", "end <path>".
struct CaptureLog {
  std::vector<std::string> seen;
  void Selected(ArgTuplePtr msg) {
    const int* index = msg ? msg->Get<int>(0) : nullptr;
    seen.push_back("selected " + (index ? std::to_string(*index) : std::string("?")));
  }
  void Cancel(ArgTuplePtr) { seen.push_back("cancel"); }
  void End(ArgTuplePtr msg) {
    const std::string* path = msg ? msg->Get<std::string>(0) : nullptr;
    seen.push_back("end " + (path ? *path : std::string("?")));
  }
};

class PhotoTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    eng::PicturesFolder::SetPath(scratch / "photos");
    RoleBGControl::Ins->OnInit();
    EventMgr& bus = EventMgr::Ins();
    bus.RegHandler(ECapture::OnBGBtnSelected, EventMgr::Action::Bind(&log, &CaptureLog::Selected));
    bus.RegHandler(ECapture::OnBGBtnCancel, EventMgr::Action::Bind(&log, &CaptureLog::Cancel));
    bus.RegHandler(ECapture::End, EventMgr::Action::Bind(&log, &CaptureLog::End));
  }
  void TearDown() override {
    EventMgr& bus = EventMgr::Ins();
    bus.UnRegHandler(ECapture::OnBGBtnSelected, EventMgr::Action::Bind(&log, &CaptureLog::Selected));
    bus.UnRegHandler(ECapture::OnBGBtnCancel, EventMgr::Action::Bind(&log, &CaptureLog::Cancel));
    bus.UnRegHandler(ECapture::End, EventMgr::Action::Bind(&log, &CaptureLog::End));
    eng::PicturesFolder::Reset();
    ScreensTest::TearDown();
  }
  static void Tap(eng::GameObject* object) {
    ASSERT_NE(object, nullptr);
    object->GetComponent<eng::Button>()->PointerClick();
  }
  std::string Backdrop() const {
    const eng::SpritePtr& sprite = RoleBGControl::Ins->imgRoleBG->GetSprite();
    return sprite ? sprite->Name() : "";
  }

  CaptureLog log;
};

eng::Image Picture(int width, int height, eng::Rgba8 colour) {
  eng::Image image(width, height);
  image.Fill(colour);
  return image;
}

TEST_F(PhotoTest, TheBackgroundButtonsChangeTheBackdropAndLeavingBringsTheFinishBack) {
  RoleFinishUI* finish = ui->OnOpen<RoleFinishUI>();
  ASSERT_NE(finish, nullptr);
  Frames(40);
  const std::string plain = Backdrop();
  Tap(finish->btnPhoto.Get());
  PhotoUI* photo = ui->GetUI<PhotoUI>();
  ASSERT_TRUE(Open<PhotoUI>());
  Frames(40);
  EXPECT_EQ(ScreenParts::Anchored(finish->rectTransform), RoleFinishUI::kGonePos) << "the panel makes room";
  EXPECT_TRUE(photo->bgButtons->Find("None/Selected")->ActiveSelf()) << "no backdrop at first";

  Tap(photo->bgButtons->Find("BG2"));
  EXPECT_EQ(photo->SelectedBackground(), 2);
  EXPECT_TRUE(photo->bgButtons->Find("BG2/Selected")->ActiveSelf());
  EXPECT_FALSE(photo->bgButtons->Find("None/Selected")->ActiveSelf());
  EXPECT_NE(Backdrop().find("CaptureBG_2"), std::string::npos) << Backdrop();
  Tap(photo->bgButtons->Find("None"));
  EXPECT_EQ(Backdrop(), plain);
  Tap(photo->bgButtons->Find("BG0"));

  // Leaving without a photo takes the backdrop back and ends the capture with no path.
  BackButton::Press();
  EXPECT_FALSE(Open<PhotoUI>());
  EXPECT_EQ(Backdrop(), plain);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"selected 2", "cancel", "selected 0", "cancel", "end "}));
  Frames(40);
  EXPECT_EQ(ScreenParts::Anchored(finish->rectTransform), (eng::Vec2{0, 0}));
  EXPECT_TRUE(finish->photoLocalPath.empty());
  EXPECT_TRUE(eng::PicturesFolder::ListFiles(eng::PicturesFolder::Path(), ".png").empty()) << "nothing was saved";
}

TEST_F(PhotoTest, TheAlbumKeepsEveryPhotoWithAThumbnailAndDeletesBoth) {
  const auto first = PhotoAlbum::Save(Picture(1440, 2560, {200, 40, 90, 255}));
  const auto second = PhotoAlbum::Save(Picture(1440, 2560, {20, 140, 90, 255}));
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second) << "a photo in the same second gets a name of its own";
  EXPECT_EQ(first->rfind(scratch / "photos/", 0), 0u) << *first;
  const std::vector<std::string> photos = PhotoAlbum::List();
  ASSERT_EQ(photos.size(), 2u) << "no half-written or hidden files are listed";

  std::string error;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::PngCodec::ReadSize(PhotoAlbum::ThumbnailPath(*second), w, h, error)) << error;
  EXPECT_EQ(w, PhotoAlbum::kThumbWidth);
  EXPECT_EQ(h, PhotoAlbum::kThumbHeight);
  eng::TexturePtr thumb = PhotoAlbum::LoadThumbnail(*second);
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->Pixels().At(100, 100), (eng::Rgba8{20, 140, 90, 255}));

  // A photo that lost its thumbnail gets it made again, and kept.
  ASSERT_TRUE(eng::FileSystem::DeleteFile(PhotoAlbum::ThumbnailPath(*first)));
  ASSERT_NE(PhotoAlbum::LoadThumbnail(*first), nullptr);
  EXPECT_TRUE(eng::FileSystem::Exists(PhotoAlbum::ThumbnailPath(*first)));

  // A file that is no picture, or a picture far larger than a photo, shows as nothing and is not touched.
  const std::string broken = scratch / "photos/broken.png", huge = scratch / "photos/huge.png";
  ASSERT_TRUE(eng::FileSystem::WriteText(broken, "not a png"));
  std::string written;
  ASSERT_TRUE(eng::PngCodec::Save(Picture(PhotoAlbum::kMostPixelsAcross + 1, 2, {1, 2, 3, 255}), huge, written));
  for (const std::string& bad : {broken, huge}) {
    EXPECT_EQ(PhotoAlbum::LoadThumbnail(bad), nullptr) << bad;
    EXPECT_EQ(PhotoAlbum::LoadPhoto(bad), nullptr) << bad;
    EXPECT_TRUE(eng::FileSystem::Exists(bad));
    EXPECT_FALSE(eng::FileSystem::Exists(PhotoAlbum::ThumbnailPath(bad)));
  }

  EXPECT_TRUE(PhotoAlbum::Delete(*first));
  EXPECT_FALSE(eng::FileSystem::Exists(*first));
  EXPECT_FALSE(eng::FileSystem::Exists(PhotoAlbum::ThumbnailPath(*first)));
  EXPECT_EQ(PhotoAlbum::List().size(), 3u);
}

TEST_F(PhotoTest, APhotoThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  // The pictures folder's place is taken by a file.
  ASSERT_TRUE(eng::FileSystem::WriteText(scratch / "taken", "x"));
  eng::PicturesFolder::SetPath(scratch / "taken");
  EXPECT_EQ(PhotoAlbum::Save(Picture(1440, 2560, {1, 2, 3, 255})), std::nullopt);
  EXPECT_EQ(eng::FileSystem::ReadText(scratch / "taken"), "x");
  EXPECT_TRUE(PhotoAlbum::List().empty());
}

// A full disk: the photo's half-written file is /dev/full, which refuses every byte with "no space".
TEST_F(PhotoTest, APhotoTheDiskCannotHoldIsNotAnnouncedLeavesNothingAndSaysSo) {
  ui->OnOpen<TipsMgrUI>();
  RoleFinishUI* finish = ui->OnOpen<RoleFinishUI>();
  ASSERT_NE(finish, nullptr);
  Frames(40);
  Tap(finish->btnPhoto.Get());
  Frames(40);
  PhotoUI* photo = ui->GetUI<PhotoUI>();
  ASSERT_TRUE(Open<PhotoUI>());
  const std::string folder = eng::PicturesFolder::Path();
  ASSERT_TRUE(eng::FileSystem::CreateDirectories(folder));
  ASSERT_EQ(::symlink("/dev/full", eng::PicturesFolder::PartialPath(folder, ".png").c_str()), 0);

  LogCapture captured;
  Tap(photo->btnShoot.Get());
  ASSERT_TRUE(photo->Shooting());
  // The camera's next image completes the capture.
  eng::FrameCapture frame(*world, nullptr);
  eng::SceneRenderer::Render(*world, frame.GetRenderer(), nullptr);
  Frames(150);
  EXPECT_FALSE(Open<PhotoUI>());

  for (const auto& [level, line] : captured.lines) EXPECT_EQ(line.find("Photo saved"), std::string::npos) << line;
  EXPECT_TRUE(captured.Mentions("No space left on device"));
  EXPECT_EQ(eng::FileSystem::List(folder), std::vector<std::string>{}) << "no partial, photo or thumbnail is left";
  EXPECT_EQ(log.seen.back(), "end ");
  std::vector<std::string> tips;
  for (size_t i = 0; i < TipsMgrUI::Ins->gameObject()->ChildCount(); ++i)
    if (const Tip* tip = TipsMgrUI::Ins->gameObject()->Child(i)->GetComponent<Tip>();
        tip && tip->gameObject()->ActiveSelf())
      tips.push_back(ScreenParts::Text(tip->txt)->Text());
  EXPECT_EQ(tips, std::vector<std::string>{"The photo could not be saved"});
}

}  // namespace
