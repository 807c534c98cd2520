#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "board_test_access.h"
#include "data/config_mgr.h"
#include "data/gp_localized_text.h"
#include "kit/arg_tuple.h"
#include "kit/empty_raycast.h"
#include "mixing/board_prefab_types.h"
#include "mixing/mix_color_ui.h"
#include "mixing/toning_script.h"
#include "platform/content/prefab.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/services/file_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "support/log_capture.h"

// The mixing screen of a level of the packed table on a canvas, opened as the game opens it (its
// colour table read from the packed copy), over a stand-in stage with a mixing square and camera;
// analytics and ads on the recording host, the pointer driven by hand.
class BoardTest : public parlor::testing::AdsTest {
 public:
  static constexpr const char* kScreen = "Canvas/MixColorUI/";

 protected:
  void SetUp() override {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    eng::FileSystem::SetDataDir((folder / "data"));
    AdsTest::SetUp();
    eng::Input::Reset();
    ui = std::make_unique<eng::UiSystem>(*world);
    parlor::GPLocalizedText::RegisterPrefabType();
    parlor::EmptyRaycast::RegisterPrefabType();
    parlor::BoardPrefabTypes::Register();
    std::string fault;
    ASSERT_TRUE(parlor::ConfigMgr::Ins().LoadPackedLevelTable(fault)) << fault;
    eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    eng::GameObject* stageObject = eng::GameObject::Create("Stage");
    stageSquare = eng::GameObject::Create("MixSquare", stageObject);
    stageCamera = eng::GameObject::Create("MixCamera", stageObject)->AddComponent<eng::Camera>();
    stageCamera->SetMain(false);
    parlor::MixColorUI::SetStageLookup([this] {
      parlor::MixColorUI::StageLink link;
      link.board.square = stageSquare;
      link.board.camera = stageCamera;
      link.board.takesTouches = [this] { return stageTakesTouches; };
      return link;
    });
    canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    host->Take();
  }
  void TearDown() override {
    parlor::MixColorUI::SetStageLookup(nullptr);
    world->Clear();
    ui.reset();
    eng::Input::Reset();
    parlor::ConfigMgr::Ins().mColorList.clear();
    AdsTest::TearDown();
    eng::FileSystem::ResetDirs();
  }

  // Opens the screen for `level` and waits until the board is set up.
  parlor::ToningScript* Open(int level) {
    screen = eng::Prefab::Instantiate(parlor::MixColorUI::kPrefab, canvas)->GetComponent<parlor::MixColorUI>();
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    screen->handOff = [this](parlor::ArgTuplePtr mix) { handedOn.push_back(mix); };
    screen->OnInit();
    screen->OnOpen(parlor::MakeArgs(level));
    board = screen->mToningScript.Get();
    EXPECT_TRUE(RunUntil([this] { return board && board->IsSetUp(); }))
        << "the board of level " << level << " never started";
    return board;
  }

  // Inside the board under test.
  parlor::BoardTestAccess Inside() { return parlor::BoardTestAccess(*board); }

  eng::Vec2 CentreOf(const std::string& path) {
    eng::GameObject* object = world->Find(kScreen + path);
    EXPECT_NE(object, nullptr) << path;
    auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    return rect ? rect->CanvasCenter() : eng::Vec2{};
  }
  bool Shown(const std::string& path) {
    eng::GameObject* object = world->Find(kScreen + path);
    return object && object->ActiveInHierarchy();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  void Pointer(eng::Vec2 at, bool pressed, int frames = 1) {
    eng::Input::QueuePointer(at, pressed);
    Frames(frames);
  }
  // Press and release on a control, as a player taps it.
  void Tap(const std::string& path) {
    const eng::Vec2 at = CentreOf(path);
    Pointer(at, true);
    Pointer(at, false);
  }
  // A finger from `from` to `to` over `frames` frames, lifted at `to`.
  void Stroke(eng::Vec2 from, eng::Vec2 to, int frames = 12) {
    Pointer(from, true);
    for (int i = 1; i <= frames; ++i)
      Pointer({from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames}, true);
    Pointer(to, false);
  }
  // A colour pressed and stroked onto the palette's lower part: one drop.
  void Drop(int button) {
    Tap("ColorMenu/Colour" + std::to_string(button));
    Stroke(kDropFrom, kDropTo);
  }
  // The analytics events sent since the last look, as "name|properties".
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const std::string& call : host->Take())
      if (call.rfind("logThinkingDataEvent ", 0) == 0) events.push_back(call.substr(21));
    return events;
  }
  // What the screen shows at a canvas point (origin bottom left).
  eng::Rgba8 PixelAt(eng::Vec2 at) {
    auto renderer = eng::Renderer::CreateHeadless(eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight);
    ui->Draw(*renderer);
    return renderer->Canvas().At(static_cast<int>(at.x), eng::Camera::kCanvasHeight - 1 - static_cast<int>(at.y));
  }

  static constexpr eng::Vec2 kDropFrom{520, 760}, kDropTo{900, 560};
  // The screen's texts wait for a text table the test has none of; that chatter stays out of the way.
  LogCapture log;
  std::unique_ptr<eng::UiSystem> ui;
  eng::Handle<eng::GameObject> stageSquare;
  eng::Handle<eng::Camera> stageCamera;
  // The stage's input gate as the board is told it (a dialog open closes it).
  bool stageTakesTouches = true;
  eng::GameObject* canvas = nullptr;
  parlor::MixColorUI* screen = nullptr;
  parlor::ToningScript* board = nullptr;
  std::vector<parlor::ArgTuplePtr> handedOn;
};
