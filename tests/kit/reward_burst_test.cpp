#include "kit/reward_burst.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/audio_manager.h"
#include "kit/reward_moment.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/services/file_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/world2d/camera.h"
#include "support/core_fixture.h"

namespace parlor {
namespace {

using Piece = RewardBurst::Piece;

// The reward layer over a canvas with one button, the audio manager on the silent device, and the
// screen-interface ray cast answering with whatever lies under a point.
class RewardBurstTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::Input::Reset();
    eng::GameObject* layerObject = eng::GameObject::Create("RewardLayer");
    layerObject->AddComponent<eng::Canvas>();
    layerObject->AddComponent<eng::RectTransform>();
    layer = layerObject->AddComponent<RewardBurst>();
    audio = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->audioDevice = device;
    button = eng::GameObject::Create("Button");
    button->AddComponent<eng::Button>();
    eng::GameObject* plain = eng::GameObject::Create("Picture");
    eng::UiRaycast::SetProvider([this, plain](eng::Vec2 at) {
      std::vector<eng::RaycastHit> hits;
      if (at.x < 720) hits.push_back({eng::Handle<eng::GameObject>(at.y < 1280 ? button : plain), "hit"});
      return hits;
    });
    Frames(1);
    device->ClearRequests();
  }
  void TearDown() override {
    eng::UiRaycast::SetProvider(nullptr);
    RewardBurst::SetMotionReducedQuery(nullptr);
    eng::Input::Reset();
    CoreTest::TearDown();
  }
  void Press(eng::Vec2 at) {
    eng::Input::QueuePointer(at, true);
    Frames(1);
    eng::Input::QueuePointer(at, false);
    Frames(1);
  }
  int MovingPieces() const {
    return static_cast<int>(layer->Alive(Piece::Sparkle) + layer->Alive(Piece::Confetti) + layer->Alive(Piece::Ring));
  }

  std::shared_ptr<eng::SilentAudioDevice> device = std::make_shared<eng::SilentAudioDevice>();
  RewardBurst* layer = nullptr;
  AudioManager* audio = nullptr;
  eng::GameObject* button = nullptr;
};

TEST_F(RewardBurstTest, ABurstEndsWithinItsLongestLifeAndRepeatedBurstsNeverGrowTheLayer) {
  const size_t reserved = layer->Capacity();
  EXPECT_GE(reserved, RewardBurst::kMostPieces);
  layer->Burst({720, 1600}, 90, 320);
  EXPECT_EQ(layer->Alive(), 90u);
  EXPECT_GT(layer->Alive(Piece::Sparkle), 0u);
  EXPECT_GT(layer->Alive(Piece::Confetti), 0u);
  Frames(static_cast<int>(RewardBurst::kLongestLife * 60) + 2);
  EXPECT_EQ(layer->Alive(), 0u) << "a burst outlives its longest life";

  // Bursts on top of bursts fill the reserved block and no further; all of them end.
  for (int i = 0; i < 20; ++i) {
    layer->Burst({720, 1600}, 90, 320);
    Frames(3);
    EXPECT_LE(layer->Alive(), RewardBurst::kMostPieces);
  }
  EXPECT_EQ(layer->Capacity(), reserved) << "a burst grew the layer";
  Frames(static_cast<int>(RewardBurst::kLongestLife * 60) + 2);
  EXPECT_EQ(layer->Alive(), 0u);
}

TEST_F(RewardBurstTest, AButtonPressRingsWhereItLandsAndOtherPressesDoNot) {
  struct Case {
    const char* label;
    eng::Vec2 at;
    bool interactable;
    size_t rings;
  };
  const Case cases[] = {
      {"a press on a button", {300, 600}, true, 1},
      {"a press on a button that takes no taps", {300, 600}, false, 0},
      {"a press on a picture", {300, 2000}, true, 0},
      {"a press on nothing", {1200, 600}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    layer->Clear();
    button->GetComponent<eng::Button>()->SetInteractable(c.interactable);
    Press(c.at);
    EXPECT_EQ(layer->Alive(Piece::Ring), c.rings);
  }
}

TEST_F(RewardBurstTest, WithMotionReducedTheMomentsKeepTheirChimeAndAGlowButThrowNothing) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "motion on");
    layer->Clear();
    audio->StopAudioEffect();
    device->ClearRequests();
    RewardBurst::SetMotionReducedQuery([reduced] { return reduced; });
    RewardMoment::Celebrate({720, 1600}, RewardMoment::kBiggest);
    Press({300, 600});
    Frames(1);
    EXPECT_EQ(MovingPieces() == 0, reduced);
    EXPECT_EQ(layer->Alive(Piece::Glow), reduced ? 1u : 0u) << "the still form is a glow";
    EXPECT_EQ(device->Requests(), std::vector<std::string>{"chime Sound/chime_big"});
  }
}

TEST_F(RewardBurstTest, ABetterResultThrowsMoreAndFarther) {
  int pieces = 0;
  float reach = 0;
  for (int stars = RewardMoment::kSmallest; stars <= RewardMoment::kBiggest; ++stars) {
    layer->Clear();
    RewardMoment::Celebrate({720, 1600}, stars);
    EXPECT_GT(static_cast<int>(layer->Alive()), pieces) << stars << " stars";
    EXPECT_GT(RewardMoment::ReachFor(stars), reach);
    pieces = static_cast<int>(layer->Alive());
    reach = RewardMoment::ReachFor(stars);
  }
}

// The chime rings on a channel of its own: whatever effect plays goes on under it.
TEST_F(RewardBurstTest, TheChimeRingsOverTheEffectPlayingWithoutStoppingIt) {
  const eng::AudioClipPtr tap = eng::Resources::LoadAudio("Sound/tap");
  const eng::AudioClipPtr paint = eng::Resources::LoadAudio("Sound/brush_paint");
  const eng::AudioClipPtr chime = eng::Resources::LoadAudio("Sound/chime");
  ASSERT_TRUE(tap && paint && chime);
  struct Case {
    const char* label;
    eng::AudioClipPtr playing;
    bool loop, soundOn;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {"nothing playing", nullptr, false, true, {"chime Sound/chime"}},
      {"a loop playing", paint, true, true, {"chime Sound/chime"}},
      {"a one-shot playing", tap, false, true, {"chime Sound/chime"}},
      {"effects switched off", tap, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    audio->StopAudioEffect();
    audio->SetSoundsOnOff(true, true);
    if (c.playing) audio->PlayAudioEffect(c.playing, c.loop);
    audio->SetSoundsOnOff(c.soundOn, true);
    device->ClearRequests();
    audio->PlayChime(chime);
    Frames(2);
    EXPECT_EQ(device->Requests(), c.requests);
    EXPECT_EQ(device->EffectPlaying(), c.playing != nullptr) << "the chime stopped the effect";
  }
}

TEST_F(RewardBurstTest, PiecesPassBehindAKeptClearAreaWhileItIsShown) {
  eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
  // A panel across the screen just below where the burst is thrown down from.
  eng::GameObject* panel = eng::GameObject::Create("Panel", layer->gameObject());
  auto* panelRect = panel->AddComponent<eng::RectTransform>();
  panelRect->SetSizeDelta({1240, 300});
  panelRect->SetAnchoredPosition({0, -400});
  const eng::Rect area = panelRect->CanvasRect();
  const eng::Vec2 from{720, area.y + area.h + 60};
  struct Case {
    const char* label;
    bool kept;
    bool shown;
    bool piecesOverIt;
  };
  // In this order: an area stays kept clear once asked.
  const Case cases[] = {
      {"not kept clear", false, true, true},
      {"kept clear and shown", true, true, false},
      {"kept clear but hidden", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.kept) layer->KeepClear(panel);
    panel->SetActive(c.shown);
    layer->Clear();
    layer->Burst(from, 90, 400, RewardBurst::Spread::SidesAndBelow);
    Frames(20);
    auto renderer = eng::Renderer::CreateHeadless(eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight);
    renderer->Clear(eng::Color::Black());
    // Drawn where the layer lies on the screen, so a picture's pixel is a screen point.
    const eng::Rect on = layer->CanvasRect();
    layer->DrawUi(*renderer, {on.x, eng::Camera::kCanvasHeight - on.y - on.h, on.w, on.h}, 1, eng::Color::White());
    const eng::Image& frame = renderer->Canvas();
    // Rows of the picture run from the top.
    int lit = 0, litElsewhere = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) {
        const eng::Rgba8 px = frame.At(x, y);
        if (px.r + px.g + px.b == 0) continue;
        const bool inside = area.Contains(static_cast<float>(x) + 0.5f, frame.Height() - y - 0.5f);
        (inside ? lit : litElsewhere) += 1;
      }
    EXPECT_GT(litElsewhere, 0) << "the burst drew nothing";
    EXPECT_EQ(lit > 0, c.piecesOverIt) << lit << " lit pixels over the panel";
  }
}

}  // namespace
}  // namespace parlor
