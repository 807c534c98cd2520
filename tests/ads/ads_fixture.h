#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_mgr.h"
#include "ads/da_dian_event_mgr.h"
#include "bridge/ads_manager.h"
#include "bridge/analytics.h"
#include "bridge/native_host.h"
#include "bridge/operation_registry.h"
#include "data/config_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/services/pref_store.h"
#include "support/engine_fixture.h"
#include "support/recording_java_bridge.h"
#include "support/scratch_folder.h"

namespace parlor::testing {

// A host with the ad manager and analytics whose ad availability the test sets.
class AdsHost : public RecordingJavaBridge {
 public:
  AdsHost() : RecordingJavaBridge({AdsManager::kClassName, Analytics::kClassName}) {}
  bool interstitialReady = true;
  bool rewardReady = true;

  eng::JavaValue Call(eng::JavaObject object, std::string_view method, eng::JavaType result,
                      const eng::JavaArgs& args) override {
    eng::JavaValue answer = RecordingJavaBridge::Call(object, method, result, args);
    if (method == "hasInterstitial") return interstitialReady;
    if (method == "hasRewardVideo") return rewardReady;
    return answer;
  }
  // The calls since the last look, as "method arg|arg" (the activity left out).
  std::vector<std::string> Take() {
    std::vector<std::string> texts;
    for (const auto& call : calls) {
      std::string text = call.method;
      std::string sep = " ";
      for (const auto& arg : call.args) {
        if (arg.Type() == eng::JavaType::Object) continue;
        text += sep + (arg.Type() == eng::JavaType::String ? arg.AsString() : arg.Describe());
        sep = "|";
      }
      texts.push_back(text);
    }
    calls.clear();
    return texts;
  }
};

// A world with an ads manager on a recording host, analytics registered, progress in a scratch
// store, and a main configuration and level table the test shapes.
class AdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(eng::PrefStore::Main().Open(folder / "prefs.db"));
    host = std::make_shared<AdsHost>();
    NativeHost::Install(host);
    Analytics::RegisterNamedOperations();
    ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ConfigMgr::Ins().configModel = ConfigModel{};
    ConfigMgr::Ins().levelConfigDatas.clear();
    ConfigMgr::Ins().levelConfigDatas[0].InterAdPos = {2, 4};
    AdMgr::Ins().PreInterTime.reset();
    AdMgr::Ins().SetClock([this] { return now; });
    DaDianEventMgr::SetCurStepIndexSource([this] { return step; });
  }
  void TearDown() override {
    EngineTest::TearDown();
    AdMgr::Ins().SetClock([] { return 0.0; });
    AdMgr::Ins().PreInterTime.reset();
    DaDianEventMgr::SetCurStepIndexSource({});
    ConfigMgr::Ins().configModel.reset();
    ConfigMgr::Ins().levelConfigDatas.clear();
    OperationRegistry::Unregister(Analytics::kOperationsType);
    NativeHost::Uninstall();
    eng::PrefStore::Main().Close();
  }
  // Delivers one lifecycle message as the native side would.
  void Message(const std::string& message) {
    NativeHost::Messages()->Post(AdsManager::kReceiverName, "Callback", message);
    NativeHost::Messages()->Drain();
  }

  ScratchFolder folder;
  std::shared_ptr<AdsHost> host;
  AdsManager* ads = nullptr;
  double now = 0;
  int step = 0;
};

}  // namespace parlor::testing
