// Game moments turned into analytics records: the events of DaDianEventMgr with their counters, and
// TGAEvent reaching the analytics bridge only through its operations registered by name.
#include <gtest/gtest.h>

#include <functional>

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "ads/tga_event.h"
#include "bridge/analytics.h"
#include "bridge/native_host.h"
#include "bridge/operation_registry.h"
#include "platform/services/pref_store.h"
#include "support/recording_java_bridge.h"
#include "support/scratch_folder.h"

namespace parlor {
namespace {

using testing::RecordingJavaBridge;

// One native call as "method arg|arg".
std::string Text(const RecordingJavaBridge::NativeCall& call) {
  std::string text = call.method;
  // The first argument follows a space and later ones a bar, so a call with two arguments reads as
  // method a|b. Every argument is read as a string, which suits the analytics calls recorded here.
  for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? "|" : " ") + call.args[i].AsString();
  return text;
}

// Checks both routes to analytics against a recording host, with counters kept in a scratch
// preference store, so no real progress is read or changed.
class EventTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(eng::PrefStore::Main().Open(folder / "prefs.db"));
    host = std::make_shared<RecordingJavaBridge>(std::set<std::string, std::less<>>{Analytics::kClassName});
    NativeHost::Install(host);
    // TGAEvent finds its operations through this registration, so without it the tests of those
    // operations would record nothing.
    Analytics::RegisterNamedOperations();
  }
  void TearDown() override {
    OperationRegistry::Unregister(Analytics::kOperationsType);
    // Clears the source because a test may have installed a lambda that refers to its own local
    // variable, which no longer exists once the test body has ended.
    DaDianEventMgr::SetCurStepIndexSource({});
    NativeHost::Uninstall();
    eng::PrefStore::Main().Close();
  }
  std::vector<std::string> Sent() {
    // Returns the calls since the last look and empties the record, so consecutive expectations in
    // one test do not see each other's calls.
    std::vector<std::string> texts;
    for (const auto& call : host->calls) texts.push_back(Text(call));
    host->calls.clear();
    return texts;
  }

  ScratchFolder folder;
  std::shared_ptr<RecordingJavaBridge> host;
};

// Compares whole JSON texts, so a changed pair order or number format fails as surely as a wrong
// value.
TEST_F(EventTrackingTest, CustomEventsKeepThePresentPairsInOrder) {
  struct Case {
    const char* label;
    std::function<void()> send;
    std::vector<std::string> sent;
  };
  // Absent and zero are different things here: a value of 0 is written, while a pair with an empty
  // key or no value is dropped. When every pair is dropped the payload is the text null, not an
  // empty object. The 0.73 case guards number formatting, since that float widened to double would
  // print as 0.73000001 and more digits.
  const std::vector<Case> cases = {
      {"a zero value is kept",
       [] { DaDianEventMgr::LogCustomEvent("menu_button", "button_ID", 0); },
       {R"(logThinkingDataEvent menu_button|{"button_ID":0})"}},
      {"empty keys and absent values are left out",
       [] { DaDianEventMgr::LogCustomEvent("e", "", 1, "gone", std::nullopt, "kept", 2); },
       {R"(logThinkingDataEvent e|{"kept":2})"}},
      {"nothing left goes as null",
       [] { DaDianEventMgr::LogCustomEvent("level_start", "", 5); },
       {"logThinkingDataEvent level_start|null"}},
      {"five pairs of every kind",
       [] { DaDianEventMgr::LogCustomEvent("e", "a", 1, "b", 0.5f, "c", false, "d", "文本", "e", -3); },
       {R"(logThinkingDataEvent e|{"a":1,"b":0.5,"c":false,"d":"文本","e":-3})"}},
      {"a progress float is written as the game meant it",
       [] { DaDianEventMgr::LogCustomEvent("menu_button2", "button_ID2", 1, "score", 0.73f); },
       {R"(logThinkingDataEvent menu_button2|{"button_ID2":1,"score":0.73})"}},
      {"an event without a name is dropped", [] { DaDianEventMgr::LogCustomEvent("", "a", 1); }, {}},
      {"asking for a rewarded video sends nothing", [] { DaDianEventMgr::LogShouldShowRewardVideo(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.send();
    EXPECT_EQ(Sent(), c.sent);
  }
}

// Covers the step number with and without a source, and shows that only the callback counts an
// interstitial.
TEST_F(EventTrackingTest, InterstitialEventsCarryTheLevelAndTheStepBeforeIt) {
  eng::PrefStore::Main().SetInt("CurLevelIndex", 4);
  // No step source is set yet, so step2 comes out as -1. This call sends its event alone; the
  // callback after it raises the stored total from nothing to 1 and sends the user property before
  // the event.
  DaDianEventMgr::LogShouldShowInter();
  DaDianEventMgr::LogShowInterCallback();
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        R"(logThinkingDataEvent ad_triger|{"level_ID":4,"step2":-1})",
                        R"(setThinkingDataUserProperty {"interstitial_num":1})",
                        R"(logThinkingDataEvent ad_show|{"level_ID":4,"step2":-1})",
                    }));

  int step = 2;
  // Captured by reference, so the source reads the local variable at the time of each event. Step
  // 2 is reported as 1, one less than the current index.
  DaDianEventMgr::SetCurStepIndexSource([&] { return step; });
  DaDianEventMgr::LogShowInterCallback();
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        R"(setThinkingDataUserProperty {"interstitial_num":2})",
                        R"(logThinkingDataEvent ad_show|{"level_ID":4,"step2":1})",
                    }));
  // The total lives in the preference store, which is why the second callback continued from 1.
  EXPECT_EQ(eng::PrefStore::Main().GetInt("TotalInterstitialNum"), 2);
}

// The stored 6 becomes 7, and that new total is what gets sent. The exact match on the list also
// shows that a reward sets the property without logging an event.
TEST_F(EventTrackingTest, EarnedRewardsAreCountedInTheProgressAndSetAsAUserProperty) {
  eng::PrefStore::Main().SetInt("TotalRewardNum", 6);
  DaDianEventMgr::LogRewardVideoCallback();
  EXPECT_EQ(eng::PrefStore::Main().GetInt("TotalRewardNum"), 7);
  EXPECT_EQ(Sent(), (std::vector<std::string>{R"(setThinkingDataUserProperty {"reward_num":7})"}));
}

// One operation and the single native call it should make; the label tells overloads of the same
// name apart in a failure message.
struct TgaCase {
  const char* label;
  std::function<void()> send;
  std::string sent;
};

// Shared by two tests: one compares the expected text, the other needs only the senders. The list
// is built on first use and can stay for the whole run because its lambdas capture nothing.
const std::vector<TgaCase>& TgaCases() {
  // Some operations fix the event name themselves, such as app_open and win, while others take it
  // from the caller. The last four rows set user properties instead of logging events. The floats
  // used, such as 1.25 and 30.5, are exact in binary, so these rows test the shape and not the
  // rounding.
  static const std::vector<TgaCase> cases = {
      {"LogAdjustEvent", [] { TGAEvent::LogAdjustEvent("abc123"); }, "logAdjustEvent abc123"},
      {"TrackCommonEvent", [] { TGAEvent::TrackCommonEvent("home_open"); }, "logThinkingDataEvent home_open|null"},
      {"TrackFinishEvent", [] { TGAEvent::TrackFinishEvent("done", 1.25f); },
       R"(logThinkingDataEvent done|{"duration":1.25})"},
      {"TrackStoryEvent", [] { TGAEvent::TrackStoryEvent("story", "chapter", "一"); },
       R"(logThinkingDataEvent story|{"chapter":"一"})"},
      {"TrackStoryIndexEvent", [] { TGAEvent::TrackStoryIndexEvent("story", 3); },
       R"(logThinkingDataEvent story|{"story_index":3})"},
      {"TrackStoryIndexEvent with duration", [] { TGAEvent::TrackStoryIndexEvent("story", 3, 2.5f); },
       R"(logThinkingDataEvent story|{"story_index":3,"duration":2.5})"},
      {"TrackIndexEvent", [] { TGAEvent::TrackIndexEvent("pick", 0); }, R"(logThinkingDataEvent pick|{"index":0})"},
      {"TrackIndexEventExt", [] { TGAEvent::TrackIndexEventExt("pick", "a", 1, "b", true); },
       R"(logThinkingDataEvent pick|{"a":1,"b":true})"},
      {"TrackHintIndexEvent", [] { TGAEvent::TrackHintIndexEvent("hint", "mix", 2); },
       R"(logThinkingDataEvent hint|{"game":"mix","index":2})"},
      {"TrackGetPropEvent", [] { TGAEvent::TrackGetPropEvent("prop", 9); }, R"(logThinkingDataEvent prop|{"icon":9})"},
      {"TrackProductNameEvent", [] { TGAEvent::TrackProductNameEvent("Parlor"); },
       R"(logThinkingDataEvent app_open|{"name":"Parlor"})"},
      {"TrackPodLevelFinishEvent", [] { TGAEvent::TrackPodLevelFinishEvent(5, 30.5f, 0); },
       R"(logThinkingDataEvent win|{"stage":5,"duration":30.5,"skip":0})"},
      {"TrackSetUserAddProperty", [] { TGAEvent::TrackSetUserAddProperty("coins", 5); },
       R"(setThinkingDataUserAdd {"coins":5})"},
      {"TrackSetUserOneceProperty", [] { TGAEvent::TrackSetUserOneceProperty("first_level", 1); },
       R"(setThinkingDataUserOnce {"first_level":1})"},
      {"TrackUserUpdateProperty number", [] { TGAEvent::TrackUserUpdateProperty("complete_num", 12); },
       R"(setThinkingDataUserProperty {"complete_num":12})"},
      {"TrackUserUpdateProperty text", [] { TGAEvent::TrackUserUpdateProperty("app_version", "2.3.1"); },
       R"(setThinkingDataUserProperty {"app_version":"2.3.1"})"},
  };
  return cases;
}

TEST_F(EventTrackingTest, EachTgaOperationSendsItsShapeThroughTheRegisteredBridge) {
  for (const TgaCase& c : TgaCases()) {
    SCOPED_TRACE(c.label);
    c.send();
    // Matching a list of one also catches an operation that sends its record twice.
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
  }
}

TEST_F(EventTrackingTest, WithoutARegisteredBridgeTgaOperationsSendNothing) {
  // The host stays installed, so an empty record proves that the operations have no direct way to
  // it and depend on the registry alone. TearDown unregisters the same type again, so removing one
  // that is already gone must stay harmless.
  OperationRegistry::Unregister(Analytics::kOperationsType);
  for (const TgaCase& c : TgaCases()) {
    SCOPED_TRACE(c.label);
    c.send();
    EXPECT_TRUE(Sent().empty());
  }
}

}  // namespace
}  // namespace parlor
