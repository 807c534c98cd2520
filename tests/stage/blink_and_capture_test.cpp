#include <gtest/gtest.h>

#include "game_stage_fixture.h"
#include "kit/game_root.h"
#include "kit/util.h"
#include "platform/render/render_target_pool.h"
#include "stage/capture_still_image.h"
#include "stage/role_bg_control.h"
#include "stage/wink_mgr.h"

namespace parlor {
namespace {

class BlinkAndCaptureTest : public GameStageTest {
 protected:
  void SetUp() override {
    GameStageTest::SetUp();
    eng::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    Frames(1);
  }
  void TearDown() override {
    // The manager is shared and outlives the stage, so blinking is stopped while the stage's
    // layers still exist.
    WinkMgr::Ins().StopWink();
    GameStageTest::TearDown();
  }
  const TargetLayer& L() const { return stage->globalLayer; }
};

TEST_F(BlinkAndCaptureTest, BlinkingNeedsTheClosedEyeLashLayerAndStopsWithTheEyesOpen) {
  WinkMgr& wink = WinkMgr::Ins();
  wink.StopWink();
  EXPECT_FALSE(L().biyanRight->gameObject()->ActiveSelf()) << "stopping without blinking touches nothing";
  wink.StartWink();
  EXPECT_FALSE(wink.Winking()) << "this character has no closed-eye lash layer: blinking never starts";

  // With one, blinks swap only the closed-eye layers while no eye step is recorded as finished.
  stage->globalLayer.sbijmRight = stage->globalLayer.LoadSpriteFromName("xiajiemao_0_Right");
  // A fixed seed makes the random gaps between blinks the same on every run.
  Util::SeedRandom(7);
  wink.StartWink();
  EXPECT_TRUE(wink.Winking());
  // The first blink starts within the call; 0.15 s later its tenth of a second is over.
  EXPECT_TRUE(L().biyanRight->gameObject()->ActiveSelf());
  Seconds(0.15f);
  EXPECT_FALSE(L().biyanRight->gameObject()->ActiveSelf());
  int closedFrames = 0;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    // Adds 1 for a closed frame. A blink lasts about 6 frames at 1/60 s, so two blinks give the 12
    // expected below.
    closedFrames += L().biyanLeft->gameObject()->ActiveSelf();
  }
  EXPECT_GE(closedFrames, 12) << "at least two blinks of a tenth of a second in ten seconds";
  wink.StopWink();
  EXPECT_FALSE(wink.Winking());
  EXPECT_FALSE(L().biyanRight->gameObject()->ActiveSelf());
}

TEST_F(BlinkAndCaptureTest, ACaptureIsTheCamerasNextImageWithTheLogoInItsCorner) {
  CaptureStillImage* capture = CaptureStillImage::Ins.Get();
  ASSERT_NE(capture, nullptr);
  EXPECT_FALSE(capture->Capture(0, 10, nullptr)) << "a capture without pixels is refused";
  eng::TexturePtr picture;
  ASSERT_TRUE(capture->Capture(720, 2100, [&](const eng::TexturePtr& p) { picture = p; }));
  // The request is only noted here. The logo step is then called directly on a hand-filled frame.
  EXPECT_TRUE(capture->captureStillImage);
  eng::TexturePtr frame = eng::Texture::Create(720, 2100);
  frame->MutablePixels().Fill(eng::Rgba8{10, 20, 30, 255});
  // The hook's own step on a plain frame: the logo lands at (63, 1860).
  const eng::TexturePtr stamped = capture->GetRTPixels(frame);
  EXPECT_EQ(stamped->Width(), 720);
  // The point (266, 1955) lies inside the logo, while (10, 10) is well outside it and must keep
  // the fill colour.
  EXPECT_NE(stamped->Pixels().At(63 + 203, 1860 + 95), (eng::Rgba8{10, 20, 30, 255})) << "the logo is drawn";
  EXPECT_EQ(stamped->Pixels().At(10, 10), (eng::Rgba8{10, 20, 30, 255}));
}

TEST_F(BlinkAndCaptureTest, TwoCapturesBeforeTheNextFrameEachGetAPictureAndGiveTheirTargetsBack) {
  CaptureStillImage* capture = CaptureStillImage::Ins.Get();
  ASSERT_NE(capture, nullptr);
  eng::Camera* camera = capture->_camera.Get();
  ASSERT_NE(camera, nullptr);
  const size_t inUse = eng::RenderTargetPool::InUseCount();
  std::vector<std::pair<int, int>> pictures;
  const auto keep = [&](const eng::TexturePtr& p) { pictures.push_back({p->Width(), p->Height()}); };
  ASSERT_TRUE(capture->Capture(300, 200, keep));
  ASSERT_TRUE(capture->Capture(400, 100, keep));
  // What the renderer does for the camera each frame: render into the asked target, then call back.
  for (int frame = 0; frame < 3; ++frame) {
    eng::TexturePtr target;
    std::function<void(const eng::TexturePtr&)> finished;
    if (camera->TakeCapture(target, finished) && finished) finished(target);
  }
  EXPECT_EQ(pictures, (std::vector<std::pair<int, int>>{{300, 200}, {400, 100}}));
  EXPECT_FALSE(capture->captureStillImage);
  EXPECT_EQ(eng::RenderTargetPool::InUseCount(), inUse) << "every capture's target goes back";
}

TEST_F(BlinkAndCaptureTest, LeavingTheLevelStopsTheChangeToThePastel) {
  RoleBGControl* bg = RoleBGControl::Ins.Get();
  ASSERT_NE(bg, nullptr);
  const eng::Color unlock = Util::ToColor(RoleBGControl::kUnlockColor);
  bg->SetCurBgColor(unlock);
  bg->RandomRoleBGColor();
  Seconds(1);
  bg->CancelBGImage();
  EXPECT_EQ(bg->imgRoleBG->GetColor(), unlock);
  Seconds(1.1f);
  EXPECT_EQ(bg->CurBgColor(), unlock) << "the pastel of a level left behind never arrives";
  EXPECT_EQ(bg->imgRoleBG->GetColor(), unlock);
  // Uninterrupted, the change ends on the pastel.
  bg->RandomRoleBGColor();
  Seconds(2.1f);
  EXPECT_NE(bg->CurBgColor(), unlock);
  EXPECT_EQ(bg->imgRoleBG->GetColor(), bg->CurBgColor());
}

}  // namespace
}  // namespace parlor
