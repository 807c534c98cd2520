// The JNI host against a live JVM started in this process, with small Java stand-ins of the native
// components compiled at build time.
#ifdef PARLOR_HAS_JNI
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

#include "app/samples/ads_sample.h"
#include "bridge/ads_manager.h"
#include "bridge/analytics.h"
#include "bridge/android_manager.h"
#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "bridge/operation_registry.h"
#include "bridge/pelora_analytics.h"
#include "platform/base/log.h"
#include "platform/native/java_bridge_jni.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "support/ads_requests.h"

namespace parlor {
namespace {

using eng::JavaArgs;
using eng::JavaType;
using eng::JavaValue;
using testing::AdsRequest;
using testing::AdsRequests;

class JniHostTest : public ::testing::Test {
 protected:
  // Runs once for the suite, since a JVM cannot be relied on to start a second time in the same
  // process. -Xcheck:jni makes the JVM check the arguments of JNI calls, and -Xrs reduces its use
  // of operating system signals.
  static void SetUpTestSuite() {
    router = std::make_shared<eng::NativeMessageRouter>();
    host = eng::JavaBridgeJni::StartVm({PARLOR_JAVA_CLASSES, {"-Xcheck:jni", "-Xrs"}}, router);
  }
  // The game side lets go of the host before the suite drops its own reference to it.
  static void TearDownTestSuite() {
    NativeHost::Uninstall();
    host.reset();
  }
  void SetUp() override {
    // A failed start leaves host null; each test then stops here instead of calling through it.
    ASSERT_TRUE(host) << "the JVM did not start";
    NativeHost::Install(host);
    eng::Log::SetQuiet(true);
    // The sink captures this, so TearDown has to remove it before the fixture object dies. The
    // logged lines are how tests count reported faults.
    eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    // Messages a test left queued would otherwise be delivered during the next one. This happens
    // while the sink is still in place, so complaints about them go to this test's list.
    router->Drain();
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
  }

  // Calls a static method of the Java class that keeps the record. It goes through the same host
  // as the code under test, but reading the record does not add to it.
  static JavaValue Recorder(const char* method, JavaType result, const JavaArgs& args = {}) {
    return host->CallStatic(host->FindClass("parlortest.Recorder"), method, result, args);
  }
  // The latest recorded call as "method(arguments)". It holds one call only, so it has to be read
  // right after the operation.
  static std::string LastCall() { return Recorder("last", JavaType::String).AsString(); }

  // The queue between Java and C++: messages sent from Java wait here until a test calls Drain.
  static inline std::shared_ptr<eng::NativeMessageRouter> router;
  static inline std::shared_ptr<eng::JavaBridgeJni> host;
  std::vector<std::string> logged;
};

// Installing the host is enough for the tracking calls made by name.
TEST_F(JniHostTest, NamedTrackingOperationsReachTheJavaComponents) {
  // Removes the entry that SetUp's Install made, so the Invoke below can succeed only if Install
  // registers it again.
  OperationRegistry::Unregister(Analytics::kOperationsType);
  NativeHost::Install(host);
  ASSERT_TRUE(OperationRegistry::Invoke(Analytics::kOperationsType, "SetThinkTrackEvent",
                                        {std::string("menu_button"), PropertyMap{{"button_ID", 1}}}));
  EXPECT_EQ(LastCall(), R"(logThinkingDataEvent(menu_button, {"button_ID":1}))");
}

// Each row crosses with a different kind of argument, and the expected text shows both the value
// and its position on the Java side.
TEST_F(JniHostTest, BridgeOperationsReachTheJavaComponentsWithTheirArguments) {
  struct Case {
    const char* label;
    std::function<void()> operation;
    const char* javaSaw;
  };
  // The positions need not match the C++ order: the revenue row passes t1, 1.5, USD, wx, and Java
  // sees t1, wx, USD, 1.5. MediaType::Video arrives as the integer 1.
  const std::vector<Case> cases = {
      {"activity argument", [] { Analytics::InitReYunSDK("key", "ch"); }, "initReyun(activity, key, ch)"},
      {"context argument", [] { Analytics::InitShuShuSDK("app"); }, "initThinkingData(context, app)"},
      {"double last", [] { Analytics::LogReYunRevenueEvent("t1", 1.5, "USD", "wx"); },
       "logReYunRevenue(t1, wx, USD, 1.5)"},
      {"json text",
       [] {
         // A zero has to survive as 0 in the JSON text and not be dropped as an empty value.
         Analytics::SetThinkTrackEvent("menu_button", PropertyMap{{"button_ID", 0}});
       },
       R"(logThinkingDataEvent(menu_button, {"button_ID":0}))"},
      {"boolean", [] { PeloraAnalytics::LogTaskEventWithPageNew("p", "c", "a", true, {}); },
       "logTaskEventWithPage(p, c, a, true, )"},
      {"64-bit integer", [] { CommonUtils::Vibrator(40); }, "vibrator(context, 40)"},
      {"32-bit integer", [] { CommonUtils::SaveMedia("Nobody", "OnSaved", "/v.mp4", MediaType::Video); },
       "saveToAlbum(Nobody, OnSaved, context, /v.mp4, 1)"},
      {"activity where a context is declared", [] { CommonUtils::ShowToast("已保存"); }, "showToast(activity, 已保存)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.operation();
    EXPECT_EQ(LastCall(), c.javaSaw);
  }
  // Clears the reply to SaveMedia, which is addressed to a receiver that does not exist.
  router->Drain();
}

// Covers the way back, with integer, text and boolean results. The distinct id mixes Chinese and
// Latin letters, so a wrong text conversion would show.
TEST_F(JniHostTest, QueriesAnswerWithJavasResults) {
  EXPECT_EQ(CommonUtils::GetVerCode(), 231);
  EXPECT_EQ(CommonUtils::GetVerName(), "2.3.1");
  EXPECT_TRUE(CommonUtils::CheckAndroidPermission("android.permission.VIBRATE"));
  EXPECT_FALSE(CommonUtils::CheckAndroidPermission("android.permission.CAMERA"));
  EXPECT_EQ(Analytics::getThinkDataDistinctId(), "distinct-玩家-1");
  EXPECT_EQ(PeloraAnalytics::GetDeviceId(), "device-7");
  // A null text from Java reads as the empty text.
  EXPECT_EQ(Analytics::GetReyunID(), "");
  // A component without the method answers empty, as when the component is absent.
  EXPECT_EQ(CommonUtils::GetChannelName("CHANNEL"), "");
}

// JNI's own string functions use a modified UTF-8 that encodes a zero character and characters
// beyond 16 bits differently from standard UTF-8. Those are the texts tried here, along with bytes
// that are not UTF-8 at all.
TEST_F(JniHostTest, TextsSurviveTheCrossingWhateverTheirCharacters) {
  struct Case {
    std::string text;
    std::string back;
    int javaLength;
  };
  // javaLength counts UTF-16 units, as Java does: the palette emoji takes two, so its row is 4 + 2
  // + 6 = 12. The zero row gives its length of 9 explicitly, because a plain literal would end at
  // the zero. Each of the two broken bytes becomes one U+FFFD, giving 7 + 2 + 4 = 13.
  const std::vector<Case> cases = {
      {"颜色调和", "颜色调和", 4},
      {"mix 🎨 paint", "mix 🎨 paint", 12},
      {std::string("zero\0byte", 9), std::string("zero\0byte", 9), 9},
      {"broken \xff\xfe end", "broken \uFFFD\uFFFD end", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    CommonUtils::CopyTextToClipboard(c.text);
    EXPECT_EQ(LastCall(), "copyStringToClipboard(context, " + c.back + ")");
    // The length is checked on the Java side too, so a text cut short or padded there cannot pass
    // by being converted back the same way.
    EXPECT_EQ(Recorder("lastTextLength", JavaType::Int).AsInt(), c.javaLength);
  }
}

TEST_F(JniHostTest, JavaMessagesReachTheNamedReceiverOnDrainOnly) {
  // Declared before the registrations whose callbacks write to it, so it outlives them.
  std::vector<std::string> got;
  // The returned registrations are kept in variables for the length of the test, so both receivers
  // are still there when Drain runs.
  auto album = router->Register("AlbumTest", {{"OnSaved", [&](const std::string& m) { got.push_back("saved:" + m); }}});
  auto ads = router->Register("AdsManager", {{"Callback", [&](const std::string& m) { got.push_back("ads:" + m); }}});

  CommonUtils::SaveMedia("AlbumTest", "OnSaved", "/p.png", MediaType::Picture);
  eng::JavaObject adsClass = host->FindClass("com.vostra.ads.AdsManager");
  eng::JavaObject adsManager = host->CallStatic(adsClass, "instance", JavaType::Object).AsObject();
  host->Call(adsManager, "initAds", JavaType::Void, {AndroidManager::GetCurrentlyActivity()});
  // The other two messages are sent during calls from this thread; this one comes from a Java
  // thread, which must queue like the rest and not run the callback there.
  Recorder("sendFromThread", JavaType::Void, {"AlbumTest", "OnSaved", "从线程"});
  // Nothing has arrived although all three were sent: callbacks run inside Drain, on the thread
  // that calls it.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(router->Drain(), 3);
  // Delivery keeps the order of sending across receivers and threads.
  EXPECT_EQ(got, (std::vector<std::string>{"saved:0", "ads:INIT_SUCCEED", "saved:从线程"}));
}

TEST_F(JniHostTest, BadMessagesFromJavaAreLoggedOnceAndDropped) {
  std::vector<std::string> got;
  auto album = router->Register("AlbumTest", {{"OnSaved", [&](const std::string& m) { got.push_back(m); }}});
  // In order: a null message, a null receiver, an empty message, an unknown receiver and an
  // unknown method of a known receiver.
  const JavaArgs bad[] = {
      {"AlbumTest", "OnSaved", eng::JavaObject{}}, {eng::JavaObject{}, "OnSaved", "x"}, {"AlbumTest", "OnSaved", ""},
      {"NoSuchReceiver", "OnSaved", "x"},          {"AlbumTest", "NoSuchMethod", "x"},
  };
  for (const JavaArgs& args : bad) {
    // Cleared per row, so the count below covers one message, whether the fault is noticed at
    // sending or at draining.
    logged.clear();
    Recorder("send", JavaType::Void, args);
    router->Drain();
    EXPECT_EQ(logged.size(), 1u) << args[0].Describe() << " " << args[1].Describe() << " " << args[2].Describe();
  }
  EXPECT_TRUE(got.empty());
}

// A Java exception stays pending until it is cleared, and most JNI calls are not allowed while one
// is. The second call proves it was cleared, and the unchanged count proves it was not reported
// again.
TEST_F(JniHostTest, AJavaExceptionIsLoggedOnceAndTheNextCallWorks) {
  Analytics::SaveAttribution("fail");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("java.lang.IllegalStateException: network rejected"), std::string::npos) << logged[0];
  Analytics::SaveAttribution("organic");
  EXPECT_EQ(LastCall(), "setAdjustNetwork(organic)");
  EXPECT_EQ(logged.size(), 1u);
}

// The loop makes the same four mistakes twice: eight failed calls, but four lines in the log.
// Without this, a wrong name used in every frame would flood it.
TEST_F(JniHostTest, UnknownNamesAnswerEmptyAndAreLoggedOnce) {
  eng::JavaObject utils = host->FindClass("com.vostra.tools.CommonUtils");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(host->CallStatic(utils, "noSuchMethod", JavaType::String, {"x"}).AsString(), "");
    // The right name with the wrong kinds of arguments or result.
    EXPECT_EQ(host->CallStatic(utils, "getVersionCode", JavaType::Int, {"not a context"}).AsInt(), 0);
    EXPECT_EQ(host->CallStatic(utils, "getVersionCode", JavaType::String, {eng::JavaObject{}}).AsString(), "");
    EXPECT_FALSE(host->FindClass("com.vostra.nothing.Here"));
  }
  EXPECT_EQ(logged.size(), 4u);
  // The method still works with the right kinds after the failed lookups, and a null object is
  // accepted where a context is declared.
  EXPECT_EQ(host->CallStatic(utils, "getVersionCode", JavaType::Int, {eng::JavaObject{}}).AsInt(), 231);
}

// A handle obtained from a static field leads to a second handle through a call, and both can be
// used like any other object.
TEST_F(JniHostTest, StaticFieldsAndReleasedHandles) {
  eng::JavaObject player = host->FindClass(eng::kHostPlayerClass);
  eng::JavaObject activity = host->GetStaticField(player, eng::kHostActivityField, JavaType::Object).AsObject();
  ASSERT_TRUE(activity);
  eng::JavaObject context = host->Call(activity, "getApplicationContext", JavaType::Object).AsObject();
  EXPECT_EQ(host->Call(context, "describe", JavaType::String).AsString(), "context");
  EXPECT_EQ(host->GetStaticField(player, "noSuchField", JavaType::Object).AsObject(), eng::JavaObject{});
  // The field exists but holds an object; asking for it as an integer counts as a failed lookup
  // and reads as 0.
  EXPECT_EQ(host->GetStaticField(player, eng::kHostActivityField, JavaType::Int).AsInt(), 0);
  // One line for the unknown field and one for the wrong type.
  EXPECT_EQ(logged.size(), 2u);

  // After Release the handle must answer empty instead of reaching a freed Java reference.
  host->Release(context);
  EXPECT_EQ(host->Call(context, "describe", JavaType::String).AsString(), "");
}

// A call as the Java stand-ins record it: "method(arg, arg)", each argument as Java writes it.
std::string JavaSaw(const std::string& method, const JavaArgs& args) {
  std::string text = method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const JavaValue& arg = args[i];
    if (i > 0) text += ", ";
    if (arg.Type() == JavaType::Object) {
      text += "activity";
    } else if (arg.Type() == JavaType::Bool) {
      text += arg.AsBool() ? "true" : "false";
    } else if (arg.Type() == JavaType::Double) {
      char number[32];
      const auto end = std::to_chars(number, number + sizeof number, arg.AsDouble()).ptr;
      const std::string shortest(number, end);
      text += shortest.find_first_of(".e") == std::string::npos ? shortest + ".0" : shortest;
    } else {
      text += arg.AsString();
    }
  }
  return text + ")";
}

TEST_F(JniHostTest, EveryAdRequestFindsItsJavaMethodByItsNativeName) {
  eng::World world;
  world.MakeCurrent();
  AdsManager* ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  ASSERT_TRUE(ads->AndroidAdsManager());
  for (const AdsRequest& r : AdsRequests()) {
    if (!*r.method) continue;
    const std::string javaSaw = JavaSaw(r.method, r.args);
    SCOPED_TRACE(javaSaw);
    const int before = Recorder("count", JavaType::Int).AsInt();
    r.operation(*ads);
    EXPECT_EQ(Recorder("count", JavaType::Int).AsInt(), before + 1);
    EXPECT_EQ(LastCall(), javaSaw);
  }
  // The Java stand-ins' answers come back as the bridge's.
  EXPECT_EQ(ads->GetIPAddress(), "中国");
  EXPECT_TRUE(ads->CheckGdprStatus());
  EXPECT_TRUE(ads->IsAvailableInterstitial());
  EXPECT_FALSE(ads->IsAvailableIntersPage());
  EXPECT_TRUE(ads->IsAvailableRewardVideo());
  EXPECT_TRUE(ads->IsAvailableNative());
  EXPECT_EQ(logged, std::vector<std::string>{"初始化广告"}) << "no method was missing or of other kinds";
  // The answer to "initAds" comes back through the host's router (this suite's own, which hands it on to
  // the game's) to the ads manager.
  auto forward = router->Register(AdsManager::kReceiverName, {{"Callback", [](const std::string& message) {
                                                                 NativeHost::Messages()->Post(AdsManager::kReceiverName,
                                                                                              "Callback", message);
                                                               }}});
  router->Drain();
  NativeHost::Messages()->Drain();
  EXPECT_TRUE(ads->IsAdsInitSucceed());
  world.Clear();
}

// The ads test scene starts Adjust through the host's starter; the deep link handed back reaches the scene.
TEST_F(JniHostTest, TheAdsTestScenesAdjustStartReachesTheHostsStarter) {
  eng::World world;
  world.MakeCurrent();
  AdsSample* sample = eng::GameObject::Create("AdsSample")->AddComponent<AdsSample>();
  world.Tick(1.f / 60);
  sample->initAdjustWithAndroid();
  EXPECT_EQ(LastCall(), "start(context, testapptoken, sandbox, AdsSample, OnAdjustServerCallback)");
  auto forward =
      router->Register(AdsSample::kReceiverName, {{"OnAdjustServerCallback", [](const std::string& link) {
                                                     NativeHost::Messages()->Post(AdsSample::kReceiverName,
                                                                                  "OnAdjustServerCallback", link);
                                                   }}});
  router->Drain();
  NativeHost::Messages()->Drain();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "AdsSample: Adjust深处转策略返回deeplink://parlor/test"),
            logged.end());
  world.Clear();
}

}  // namespace
}  // namespace parlor
#endif
