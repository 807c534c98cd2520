#include "app/sdk_test_scene_setup.h"

#include <string>

#include "app/game_scene.h"
#include "app/samples/ads_sample.h"
#include "app/samples/analytics_sample.h"
#include "app/samples/common_utils_sample.h"
#include "app/samples/main.h"
#include "app/samples/pelora_analytics_sample.h"
#include "app/samples/sample_panel.h"
#include "app/samples/sdk_test_scenes.h"
#include "app/scene_registry.h"
#include "app/startup_scene.h"
#include "bridge/ads_manager.h"
#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/host/frame_capture.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace parlor {
namespace {

void RegisterPrefabTypes() {
  SamplePanel::RegisterPrefabType();
  Main::RegisterPrefabType();
  AdsSample::RegisterPrefabType();
  AnalyticsSample::RegisterPrefabType();
  PeloraAnalyticsSample::RegisterPrefabType();
  CommonUtilsSample::RegisterPrefabType();
}

void BuildTestScene(const std::string& name) {
  RegisterPrefabTypes();
  // The ads bridge lives from the first scene on: this scene makes it only when it comes first.
  const bool madeBridge = !AdsManager::instance.Get();
  AddAdsBridge();
  eng::GameObject* scene = eng::Prefab::Instantiate(std::string("SdkTest/") + name);
  // Started on its own, the ads scene starts the ads as the splash before it would have.
  if (AdsSample* ads = scene ? scene->GetComponent<AdsSample>() : nullptr) ads->startAds = madeBridge;
}

// Every root but the ads bridge and its pretend ads goes; the scene named comes in its place.
void SwitchTo(eng::World& world, const SceneRegistry::Builder& builder) {
  ClearSceneKeepingAdsBridge(world);
  builder(world);
}

// Bigger pictures by repeating each pixel: the screen as drawn, `scale` times its size.
eng::Image Enlarged(const eng::Image& frame, int scale) {
  eng::Image big(frame.Width() * scale, frame.Height() * scale);
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x) big.Set(x, y, frame.At(x / scale, y / scale));
  return big;
}

}  // namespace

void SdkTestSceneSetup::RegisterScenes() {
  for (const char* name : {SdkTestScenes::kMenu, SdkTestScenes::kAds, SdkTestScenes::kPelora, SdkTestScenes::kUtils,
                           SdkTestScenes::kAnalytics})
    if (!SceneRegistry::Find(name))
      SceneRegistry::Register(name, [scene = std::string(name)](eng::World&) { BuildTestScene(scene); });
  // The ads test begins as the app does, with the splash and the consent dialog.
  if (!SceneRegistry::Find(SdkTestScenes::kSplash))
    SceneRegistry::Register(SdkTestScenes::kSplash,
                            [](eng::World& world) { StartupScene::BuildLeadingTo(world, SdkTestScenes::kAds); });
}

void SdkTestSceneSetup::Install(eng::World& world, const eng::UiSystem& ui, eng::FrameCapture& capture) {
  // The switch waits for the start of the next frame, out of the click that asked for it.
  auto pending = std::make_shared<const SceneRegistry::Builder*>(nullptr);
  SdkTestScenes::SetOpener([pending](const std::string& name, std::string& error) {
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) {
      error = "no scene of that name is built into the game";
      return false;
    }
    *pending = builder;
    return true;
  });
  world.AddHook(eng::FramePhase::Input, [pending, &world] {
    if (const SceneRegistry::Builder* builder = std::exchange(*pending, nullptr)) SwitchTo(world, *builder);
  });
  SdkTestScenes::SetCapture([&world, &ui, &capture](const std::string& path, int superSize, std::string& error) {
    eng::SceneRenderer::Render(world, capture.GetRenderer(), &ui);
    const eng::Image& frame = capture.GetRenderer().Canvas();
    return superSize > 1 ? eng::PngCodec::Save(Enlarged(frame, superSize), path, error)
                         : eng::PngCodec::Save(frame, path, error);
  });
}

void SdkTestSceneSetup::Uninstall() {
  SdkTestScenes::SetOpener({});
  SdkTestScenes::SetCapture({});
}

}  // namespace parlor
