#include "app/samples/main.h"

#include "app/samples/sample_buttons.h"
#include "app/samples/sample_log.h"
#include "app/samples/sdk_test_scenes.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"

namespace parlor {

void Main::Start() {
  SampleButtons::BindAll<Main>(*this, {{"OnClickAdsSampleBtn", &Main::OnClickAdsSampleBtn},
                                       {"OnClickPromotionSampleBtn", &Main::OnClickPromotionSampleBtn},
                                       {"OnClickUtilsSampleBtn", &Main::OnClickUtilsSampleBtn},
                                       {"onClickAnalyticsSample", &Main::onClickAnalyticsSample}});
}

void Main::OnClickAdsSampleBtn() {
  SampleLog::Info("进入广告测试场景");
  SdkTestScenes::Open(SdkTestScenes::kSplash);
}

void Main::OnClickPromotionSampleBtn() {
  SampleLog::Info("进入Pelora场景");
  SdkTestScenes::Open(SdkTestScenes::kPelora);
}

void Main::OnClickUtilsSampleBtn() {
  SampleLog::Info("进入工具类测试场景");
  SdkTestScenes::Open(SdkTestScenes::kUtils);
}

void Main::onClickAnalyticsSample() {
  SampleLog::Info("进入打点测试场景");
  SdkTestScenes::Open(SdkTestScenes::kAnalytics);
}

void Main::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "Main", [](eng::GameObject& node, eng::JsonFieldReader&, eng::PrefabLinker&) { node.AddComponent<Main>(); });
}

}  // namespace parlor
