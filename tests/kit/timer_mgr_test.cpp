#include <vector>

#include "kit/object_pool.h"
#include "kit/observable_life.h"
#include "kit/timer_mgr.h"
#include "kit/util.h"
#include "platform/scene/game_time.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"

using namespace parlor;

namespace {
class Host : public eng::Cloneable<Host> {};
}  // namespace

class TimerMgrTest : public CoreTest {
 protected:
  TimerMgr& timers() { return TimerMgr::Ins(); }
};

TEST_F(TimerMgrTest, FiniteTimersCallOnTheirFramesAndLeaveOneFrameLater) {
  struct Case {
    float delay;
    int doTimes;
    float interval;
    std::vector<uint64_t> callFrames;
  };
  const Case cases[] = {
      {3, 1, 1, {180}},
      {0, 3, 0.05f, {1, 4, 7}},
      {0.1f, 0, 1, {}},
      {0.1f, -4, 1, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<uint64_t> calls;
    const int id =
        timers().StartTimer([&] { calls.push_back(eng::Time::FrameCount()); }, c.delay, c.doTimes, c.interval);
    uint64_t goneAt = 0;
    for (int f = 0; f < 240 && !goneAt; ++f) {
      Frames(1);
      if (!timers().IsRunning(id)) goneAt = eng::Time::FrameCount();
    }
    EXPECT_EQ(calls, c.callFrames) << "delay " << c.delay << " times " << c.doTimes;
    // A timer with calls leaves a frame after its last one; one without leaves when its delay ends.
    const uint64_t expectedGone = calls.empty() ? static_cast<uint64_t>(c.delay * 60 + 0.5f) : calls.back() + 1;
    EXPECT_EQ(goneAt, expectedGone);
  }
}

TEST_F(TimerMgrTest, EndlessTimerCallsWheneverTheIntervalHasPassed) {
  int calls = 0;
  const int id = timers().StartTimer([&] { ++calls; }, 0, -1, 0.05f);
  Frames(60);
  EXPECT_EQ(calls, 20);
  EXPECT_TRUE(timers().IsRunning(id));
  timers().EndTimer(id);
  timers().EndTimer(id);
  timers().EndTimer(987654);
  Frames(10);
  EXPECT_EQ(calls, 20);
}

TEST_F(TimerMgrTest, DisablingTheBoundObjectEndsOnlyItsTimer) {
  auto* host = eng::GameObject::Create("card")->AddComponent<Host>();
  int bound = 0, free = 0;
  const int a = timers().StartTimer([&] { ++bound; }, 0, -1, 0.05f, host);
  const int b = timers().StartTimer([&] { ++free; }, 0, -1, 0.05f);
  Frames(6);
  host->gameObject()->SetActive(false);
  Frames(6);
  EXPECT_FALSE(timers().IsRunning(a));
  EXPECT_TRUE(timers().IsRunning(b));
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(free, 4);
  timers().EndTimer(b);
}

// A screen that stays for the whole game starts timers bound to it level after level; the hooks that
// end a timer with its object go when the timer ends, so the object's lists stay as long as its live timers.
TEST_F(TimerMgrTest, TimersBoundToALastingObjectLeaveNoHooksBehind) {
  auto* host = eng::GameObject::Create("match rate")->AddComponent<Host>();
  for (int level = 0; level < 200; ++level) {
    timers().StartTimer([] {}, 0, 1, 0.05f, host);
    const int ended = timers().StartTimer([] {}, 0, -1, 0.05f, host);
    Frames(2);
    timers().EndTimer(ended);
  }
  Frames(2);
  auto* life = host->gameObject()->GetComponent<ObservableLife>();
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->_OnDisable.Count(), 0u);
  EXPECT_EQ(life->_OnDestroy.Count(), 0u);

  const int running = timers().StartTimer([] {}, 0, -1, 0.05f, host);
  EXPECT_EQ(life->_OnDisable.Count(), 1u);
  EXPECT_EQ(life->_OnDestroy.Count(), 1u);
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(timers().IsRunning(running));
  EXPECT_EQ(life->_OnDisable.Count(), 0u);
  EXPECT_EQ(life->_OnDestroy.Count(), 0u);
}

TEST_F(TimerMgrTest, ACallbackMayEndItsOwnTimer) {
  int calls = 0;
  int id = 0;
  id = timers().StartTimer(
      [&] {
        ++calls;
        timers().EndTimer(id);
      },
      0, -1, 0.05f);
  Frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timers().IsRunning(id));
}

TEST_F(TimerMgrTest, ScheduledTasksRunOnTheirHostsUnlessTheHostGoes) {
  auto* a = eng::GameObject::Create("a")->AddComponent<Host>();
  auto* b = eng::GameObject::Create("b")->AddComponent<Host>();
  auto* c = eng::GameObject::Create("c")->AddComponent<Host>();
  int ran = 0;
  TimerSchedule::Schedule(a, 0.1f, [&] { ran += 1; });
  TimerSchedule::Schedule(c, 0.1f, [&] { ran += 100; });
  TimerSchedule::Schedule(b, 0.2f, [&] { ran += 10; });
  EXPECT_EQ(TimerSchedule::behaviour.Get(), b);
  c->gameObject()->Destroy();
  Frames(20);
  EXPECT_EQ(ran, 11);
}

TEST_F(TimerMgrTest, PoolReusesCollectedObjectsAndSkipsDestroyedOnes) {
  auto& pool = ObjectPool::Ins();
  eng::GameObject* layer = eng::GameObject::Create("TipsLayer");
  eng::GameObject* tip = eng::GameObject::Create("Tip");
  tip->AddComponent<Host>();
  eng::GameObject* first = pool.CreateObject("Tip", *tip, layer, {});
  eng::GameObject* second = pool.CreateObject("Tip", *tip, layer, {});
  EXPECT_NE(first, second);
  EXPECT_NE(second->GetComponent<Host>(), nullptr) << "the copy carries the template's components";
  pool.CollectObject(first);
  pool.CollectObject(second, 0.5f);
  pool.CollectObject(nullptr);
  Frames(31);
  EXPECT_EQ(pool.CreateObject("Tip", *tip, layer, {}), first);
  EXPECT_EQ(pool.CreateObject("Tip", *tip, layer, {}), second);
  EXPECT_EQ(pool.CountOf("Tip"), 2u);

  // Objects destroyed with their parent are passed over, never handed out.
  pool.CollectObject(first);
  layer->Destroy();
  Frames(1);
  eng::GameObject* layer2 = eng::GameObject::Create("TipsLayer2");
  eng::GameObject* fresh = pool.CreateObject("Tip", *tip, layer2, {1, 2, 0});
  EXPECT_EQ(fresh->Parent(), layer2);
  EXPECT_EQ(fresh->LocalPosition(), (eng::Vec3{1, 2, 0}));
  pool.Clear("Tip");
  pool.Clear("Never");
  EXPECT_EQ(pool.CountOf("Tip"), 0u);
}

TEST_F(TimerMgrTest, NumberTweenCountsUpInTimerTicksAndEndsExactlyOnTarget) {
  std::vector<float> values;
  int finished = 0;
  Util::TweenNumber(
      0, 100, 1.5f, [&](float v) { values.push_back(v); }, [&] { ++finished; });
  Frames(120);
  ASSERT_EQ(values.size(), 15u) << "15 steps, the last on the target though single-precision steps sum to 99.99999";
  EXPECT_FLOAT_EQ(values[0], 6.6666665f);
  EXPECT_FLOAT_EQ(values[1], 13.333333f);
  EXPECT_EQ(values.back(), 100.f);
  EXPECT_EQ(finished, 1);

  values.clear();
  Util::TweenNumber(
      50, 10, 1, [&](float v) { values.push_back(v); }, nullptr);
  Frames(30);
  EXPECT_EQ(values, (std::vector<float>{10.f})) << "a count downwards reaches its target on the first tick";
}

// No time to count in: the first tick lands on the target and the count ends (a negative time is logged).
TEST_F(TimerMgrTest, NumberTweenWithoutTimeJumpsToTheTarget) {
  struct Case {
    float from, to, duration;
    bool logged;
  };
  const Case cases[] = {{0, 100, 0, false}, {7, 7, 0, false}, {0, 100, -1.5f, true}, {20, 5, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " in " + std::to_string(c.duration));
    SetUp();
    LogCapture logs;
    std::vector<float> values;
    int finished = 0;
    const size_t running = timers().RunningCount();
    Util::TweenNumber(
        c.from, c.to, c.duration, [&](float v) { values.push_back(v); }, [&] { ++finished; });
    Frames(10);
    EXPECT_EQ(values, (std::vector<float>{c.to}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timers().RunningCount(), running);
    EXPECT_EQ(logs.Mentions("is negative; counted as 0"), c.logged);
  }
}
