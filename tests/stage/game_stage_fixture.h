#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config_mgr.h"
#include "kit/audio_manager.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/content/prefab.h"
#include "platform/input/input.h"
#include "platform/scene/tween_service.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "platform/world2d/camera.h"
#include "play/level_run.h"
#include "stage/canvas_controller.h"
#include "stage/character_scene.h"
#include "stage/stage_input_gate.h"
#include "stage/stage_prefab_types.h"
#include "stage/tool_base.h"

// What the stage asked of the screens, one line a request.
class RecordingScreens : public parlor::StageScreens {
 public:
  void OpenGuidePanel(const std::string& kind) override {
    calls.push_back("guide open " + kind);
    guideOpen = true;
  }
  void CloseGuidePanel() override {
    calls.push_back("guide close");
    guideOpen = false;
  }
  // Answers from the flag that the open and close requests set, so the stage sees a panel that
  // follows its own requests.
  bool GuidePanelOpen() const override { return guideOpen; }
  void ShowPaintingDoneButton(bool zhuangShi) override {
    calls.push_back(zhuangShi ? "btnGoZhuangShi" : "btnGoFinishUI");
  }
  void OpenStepsDescription(const std::string&) override { calls.push_back("steps description"); }
  void OpenHomePage() override { calls.push_back("home"); }
  // Only whole lines match: "guide open" alone does not count "guide open YanYing".
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  std::vector<std::string> calls;
  bool guideOpen = false;
};

// The game's stage prefab in a world on the fixed clock, her layers set up for a level of the packed
// table, effects on the silent device, and a pointer driven by hand.
class GameStageTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  void SetUp() override {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    eng::Input::Reset();
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    parlor::StagePrefabTypes::RegisterAll();
    std::string error;
    // Only these two levels get a record, so UseLevel can take 1 or 2 unless a test adds another.
    for (int level : {1, 2}) {
      auto record = parlor::LoadPackedLevel(level, error);
      ASSERT_TRUE(record) << error;
      parlor::ConfigMgr::Ins().levelConfigDatas[level] = *record;
    }
    audio = eng::GameObject::Create("Audio")->AddComponent<parlor::AudioManager>();
    audio->audioDevice = device;
    eng::Prefab::Instantiate("Stage/GameStage");
    stage = parlor::CanvasController::Ins.Get();
    ASSERT_NE(stage, nullptr);
    stage->SetScreens(screens);
    UseLevel(2);
    Frames(1);
  }
  void TearDown() override {
    // The world goes first, while the records and input its objects may use still exist. The rest
    // is state shared by the whole process, such as the gate a test may have closed, which the
    // next test would inherit.
    world.reset();
    parlor::ConfigMgr::Ins().levelConfigDatas.clear();
    parlor::StageInputGate::GetMouseButtonOnUse = true;
    eng::Input::Reset();
    eng::FileSystem::ResetDirs();
  }

  void UseLevel(int level) {
    parlor::LevelRun::Main().SetLevelOverride(level);
    auto desc = parlor::CharacterDescModel::LoadPacked();
    ASSERT_TRUE(desc.Ok()) << desc.Message();
    stage->globalLayer.Bind(std::move(desc.value), stage->curCharacterT);
    stage->globalLayer.InitTargetLayers();
    ASSERT_TRUE(stage->globalLayer.InitLayerShowState(*stage->CurLevelRecord()));
    stage->SetLevelBaseRest(parlor::CanvasController::kHomeScale, {0, 0, 0}, true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(kDt);
  }
  // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses none:
  // 2.1 seconds is 126 frames.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  parlor::ToolBase* StartTool(eng::Color mixed = {0.9f, 0.4f, 0.5f, 1}, eng::Color shading = {0.5f, 0.2f, 0.3f, 1}) {
    parlor::LevelRun::Main().CommitMix({mixed, shading, 100});
    return stage->CreatePaintingTool();
  }

  // The screen point over a layer's centre, moved by a world offset.
  static eng::Vec2 ScreenAt(const parlor::LayerRef& layer, eng::Vec2 worldShift = {}) {
    eng::Vec3 at = layer->gameObject()->Position();
    return eng::Camera::Main()->WorldToScreenPoint({at.x + worldShift.x, at.y + worldShift.y, 0});
  }
  void Press(eng::Vec2 at) {
    eng::Input::QueuePointer(at, true);
    Frames(1);
  }
  void MoveTo(eng::Vec2 at) {
    eng::Input::QueuePointer(at, true);
    Frames(1);
  }
  void Release(eng::Vec2 at) {
    eng::Input::QueuePointer(at, false);
    Frames(1);
  }
  // A stroke that zig-zags over the layer's whole rectangle, the finger `fingerShift` below the paint;
  // without `lift` the finger stays down at the end. Answers where the finger ends.
  eng::Vec2 PaintOver(const parlor::LayerRef& layer, eng::Vec2 fingerShift, bool lift = true) {
    const eng::Rect b = layer->WorldBounds();
    bool first = true;
    eng::Vec2 at;
    for (int row = 0; row <= 6; ++row)
      for (int col = 0; col <= 8; ++col) {
        const float x = b.x + b.w * (row % 2 ? 8 - col : col) / 8.f, y = b.y + b.h * row / 6.f;
        at = eng::Camera::Main()->WorldToScreenPoint({x + fingerShift.x, y + fingerShift.y, 0});
        if (first) Press(at), first = false;
        else MoveTo(at);
      }
    if (lift) Release(at);
    return at;
  }

  std::unique_ptr<eng::World> world;
  std::shared_ptr<eng::SilentAudioDevice> device = std::make_shared<eng::SilentAudioDevice>();
  std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
  // Both pointers belong to the world's objects and are valid only until TearDown resets it.
  parlor::AudioManager* audio = nullptr;
  parlor::CanvasController* stage = nullptr;
};
