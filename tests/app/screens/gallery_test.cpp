#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/event_mgr.h"
#include "platform/input/input.h"
#include "platform/render/png_codec.h"
#include "platform/services/pictures_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "screens/back_button.h"
#include "screens/gallery_ui.h"
#include "screens/photo_album.h"
#include "screens_fixture.h"

using namespace parlor;
namespace fs = std::filesystem;

namespace {

class GalleryTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    folder = scratch / "photos";
    eng::PicturesFolder::SetPath(folder);
    EventMgr::Ins().RegHandler(EGallery::OnImgCardClick, EventMgr::Action::Bind(this, &GalleryTest::OnCard));
  }
  void TearDown() override {
    EventMgr::Ins().UnRegHandler(EGallery::OnImgCardClick, EventMgr::Action::Bind(this, &GalleryTest::OnCard));
    eng::PicturesFolder::Reset();
    eng::Input::Reset();
    ScreensTest::TearDown();
  }
  void OnCard(ArgTuplePtr msg) {
    const std::string* path = msg ? msg->Get<std::string>(1) : nullptr;
    tapped.push_back(path ? *path : "?");
  }

  // `count` photos of a small picture, each with its thumbnail, named one minute apart.
  void MakePhotos(int count) {
    ASSERT_TRUE(eng::FileSystem::CreateDirectories(folder + "/.thumbs"));
    eng::Image small(36, 64), thumb(PhotoAlbum::kThumbWidth, PhotoAlbum::kThumbHeight);
    small.Fill(eng::Rgba8{230, 120, 160, 255});
    thumb.Fill(eng::Rgba8{230, 120, 160, 255});
    std::string error;
    ASSERT_TRUE(eng::PngCodec::Save(small, scratch / "photo.png", error)) << error;
    ASSERT_TRUE(eng::PngCodec::Save(thumb, scratch / "thumb.png", error)) << error;
    for (int i = 0; i < count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "2026-12-%02d %02d.%02d.00.png", 1 + i / 1440, i / 60 % 24, i % 60);
      fs::copy_file(scratch / "photo.png", folder + "/" + name);
      fs::copy_file(scratch / "thumb.png", folder + "/.thumbs/" + name);
    }
  }
  int ShownCards(GalleryUI& gallery) const {
    int shown = 0;
    for (size_t i = 0; i < gallery.grid->ChildCount(); ++i) shown += gallery.grid->Child(i)->ActiveSelf();
    return shown;
  }
  eng::GameObject* CardOf(GalleryUI& gallery, int slot) const { return gallery.grid->Child(slot); }

  std::string folder;
  std::vector<std::string> tapped;
};

TEST_F(GalleryTest, AFolderOfHundredsOpensAtOnceAndReadsOnlyTheThumbnailsInView) {
  MakePhotos(300);
  GalleryUI* gallery = ui->OnOpen<GalleryUI>();
  ASSERT_NE(gallery, nullptr);
  ASSERT_EQ(gallery->Photos().size(), 300u);
  EXPECT_EQ(gallery->Photos().front(), folder + "/2026-12-01 04.59.00.png") << "newest first";
  EXPECT_LE(gallery->ThumbnailLoads(), GalleryUI::kLoadsPerFrame) << "opening reads no more than a frame's share";
  const int inView = ShownCards(*gallery);
  EXPECT_GE(inView, 9);
  EXPECT_LE(inView, 12);
  Frames(10);
  EXPECT_EQ(gallery->ThumbnailLoads(), inView) << "every card in view has its thumbnail, and no other";

  gallery->SetScroll(1e9f);
  EXPECT_FLOAT_EQ(gallery->Scroll(), gallery->MaxScroll());
  Frames(10);
  EXPECT_LE(gallery->ThumbnailLoads(), inView + ShownCards(*gallery));
  bool lastShown = false;
  for (size_t i = 0; i < gallery->grid->ChildCount(); ++i) {
    eng::GameObject* card = gallery->grid->Child(i);
    if (!card->ActiveSelf()) continue;
    lastShown = lastShown || card->Find("Picture")->GetComponent<eng::UiImage>()->GetSprite() != nullptr;
  }
  EXPECT_TRUE(lastShown) << "the cards at the end have their thumbnails";
}

TEST_F(GalleryTest, ADragScrollsWithoutOpeningAPhotoAndATapOpensOne) {
  MakePhotos(30);
  // Presses and releases reach the buttons as in the game.
  eng::UiSystem controls(*world);
  GalleryUI* gallery = ui->OnOpen<GalleryUI>();
  Frames(2);
  const eng::Vec2 start{720, 900}, end{720, 1500};
  eng::Input::QueuePointer(start, true);
  Frames(1);
  for (int step = 1; step <= 10; ++step) {
    eng::Input::QueuePointer(start + (end - start) * (step / 10.f), true);
    Frames(1);
  }
  // Held still before it lifts: no flick.
  Frames(10);
  eng::Input::QueuePointer(end, false);
  Frames(2);
  EXPECT_NEAR(gallery->Scroll(), 600, 1) << "the grid follows the finger up";
  EXPECT_FALSE(gallery->Flinging());
  EXPECT_TRUE(tapped.empty()) << "a drag is no tap";

  // A quick stroke lifted while the finger still moves.
  auto flick = [&] {
    gallery->SetScroll(0);
    eng::Input::QueuePointer(start, true);
    Frames(1);
    for (int step = 1; step <= 3; ++step) {
      eng::Input::QueuePointer(start + (end - start) * (step / 3.f), true);
      Frames(1);
    }
    eng::Input::QueuePointer(end, false);
  };

  // A flick carries the grid on, slows down and stops.
  flick();
  Frames(1);
  EXPECT_TRUE(gallery->Flinging());
  ASSERT_NE(RunUntil([&] { return !gallery->Flinging(); }, 5), -1);
  EXPECT_GT(gallery->Scroll(), 1200) << "further than the finger went";
  EXPECT_LE(gallery->Scroll(), gallery->MaxScroll());
  EXPECT_TRUE(tapped.empty());

  // A touch while it moves stops it and opens nothing.
  flick();
  Frames(3);
  ASSERT_TRUE(gallery->Flinging());
  const eng::Vec2 onCard = CardOf(*gallery, 4)->GetComponent<eng::RectTransform>()->CanvasCenter();
  eng::Input::QueuePointer(onCard, true);
  Frames(1);
  const float stopped = gallery->Scroll();
  eng::Input::QueuePointer(onCard, false);
  Frames(3);
  EXPECT_FALSE(gallery->Flinging());
  EXPECT_FLOAT_EQ(gallery->Scroll(), stopped);
  EXPECT_TRUE(tapped.empty()) << "the touch that stopped the grid is no tap";
  gallery->SetScroll(600);

  eng::GameObject* card = CardOf(*gallery, 4);
  const eng::Vec2 at = card->GetComponent<eng::RectTransform>()->CanvasCenter();
  eng::Input::QueuePointer(at, true);
  Frames(1);
  eng::Input::QueuePointer(at, false);
  Frames(1);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(gallery->OpenedPhoto(), 4);
  EXPECT_EQ(tapped[0], gallery->Photos()[4]);
  EXPECT_TRUE(gallery->viewer->ActiveSelf());
}

TEST_F(GalleryTest, TheMouseWheelScrollsTheGridBetweenItsEndsButNotUnderAnOpenedPhoto) {
  MakePhotos(30);
  GalleryUI* gallery = ui->OnOpen<GalleryUI>();
  Frames(2);
  auto roll = [&](float notches) {
    eng::Input::QueueWheel(notches);
    Frames(1);
    return gallery->Scroll();
  };
  const float notch = eng::Input::kWheelNotchPixels;
  EXPECT_FLOAT_EQ(roll(-2), 2 * notch) << "rolled towards her, the later rows come up";
  EXPECT_FLOAT_EQ(roll(0.5f), 1.5f * notch);
  EXPECT_FLOAT_EQ(roll(10), 0);
  EXPECT_FLOAT_EQ(roll(-1000), gallery->MaxScroll());
  gallery->OpenPhoto(3);
  EXPECT_FLOAT_EQ(roll(3), gallery->MaxScroll()) << "the grid stays put behind the photo opened large";
}

TEST_F(GalleryTest, DeletingAsksFirstAndTakesThePhotoAndItsThumbnail) {
  MakePhotos(4);
  GalleryUI* gallery = ui->OnOpen<GalleryUI>();
  Frames(2);
  CardOf(*gallery, 1)->GetComponent<eng::Button>()->PointerClick();
  ASSERT_EQ(gallery->OpenedPhoto(), 1);
  const std::string photo = gallery->Photos()[1];
  gallery->btnDelete->GetComponent<eng::Button>()->PointerClick();
  EXPECT_TRUE(gallery->confirm->ActiveSelf());
  BackButton::Press();
  EXPECT_FALSE(gallery->confirm->ActiveSelf()) << "back answers no";
  EXPECT_TRUE(gallery->viewer->ActiveSelf());
  EXPECT_TRUE(eng::FileSystem::Exists(photo));

  gallery->btnDelete->GetComponent<eng::Button>()->PointerClick();
  gallery->btnConfirmDelete->GetComponent<eng::Button>()->PointerClick();
  EXPECT_FALSE(eng::FileSystem::Exists(photo));
  EXPECT_FALSE(eng::FileSystem::Exists(PhotoAlbum::ThumbnailPath(photo)));
  EXPECT_FALSE(gallery->viewer->ActiveSelf());
  EXPECT_EQ(gallery->Photos().size(), 3u);
  EXPECT_EQ(ShownCards(*gallery), 3);

  BackButton::Press();
  EXPECT_FALSE(Open<GalleryUI>());
}

TEST(GalleryDates, APhotosNameReadsAsItsDateAndTimeOfDay) {
  const std::pair<const char*, const char*> cases[] = {
      {"/p/2026-12-24 11.38.37.png", "2026-12-24 11:38"},
      {"/p/2026-12-24 11.38.37 (2).png", "2026-12-24 11:38"},
      {"/p/holiday.png", "holiday"},
      {"/p/2026_12_24 11.38.37.png", "2026_12_24 11.38.37"},
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(GalleryUI::DateOf(path), shown) << path;
}

// A photo or thumbnail half-written by a game that crashed is cleared when the gallery opens; one that a running game
// is writing this moment, and every other file, stays.
TEST_F(GalleryTest, OpeningClearsWhatAStoppedGameLeftHalfSaved) {
  MakePhotos(1);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string stopped = folder + "/.saving-" + std::to_string(child) + ".png";
  const std::string running = folder + "/.saving-" + std::to_string(::getpid()) + ".png";
  const std::string init = folder + "/.saving-1.png";
  const std::string other = folder + "/.saving-notes.png";
  const std::string stoppedThumb = folder + "/.thumbs/.saving-" + std::to_string(child) + ".png";
  for (const std::string& path : {stopped, running, init, other, stoppedThumb})
    ASSERT_TRUE(eng::FileSystem::WriteText(path, "half"));

  GalleryUI* gallery = ui->OnOpen<GalleryUI>();
  ASSERT_NE(gallery, nullptr);
  EXPECT_FALSE(fs::exists(stopped));
  EXPECT_FALSE(fs::exists(stoppedThumb));
  for (const std::string& path : {running, init, other}) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(gallery->Photos().size(), 1u);
}

TEST_F(GalleryTest, AnEmptyOrMissingFolderSaysThereAreNoPhotosYet) {
  GalleryUI* gallery = ui->OnOpen<GalleryUI>();
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->Photos().empty());
  EXPECT_TRUE(gallery->txtEmpty->ActiveSelf());
  EXPECT_EQ(ShownCards(*gallery), 0);
  EXPECT_FLOAT_EQ(gallery->MaxScroll(), 0);
}

}  // namespace
