#include <random>
#include <string>
#include <vector>

#include "kit/event_mgr.h"
#include "kit/timer_mgr.h"
#include "platform/scene/tween_service.h"
#include "support/core_fixture.h"

using namespace parlor;

namespace {

class Actor : public eng::Component {
 public:
  int* ticks = nullptr;
};

eng::Routine Wander(eng::Handle<eng::GameObject> self, int* steps) {
  for (;;) {
    co_await eng::WaitSeconds{0.03f};
    // The handle is checked: a routine never reaches an object through a stale pointer.
    if (self) self->SetLocalPosition(self->LocalPosition() + eng::Vec3{1, 0, 0});
    ++*steps;
  }
}

}  // namespace

// Objects destroyed at random moments in the middle of their tweens, timers and routines, with the
// tween safe mode on and off: nothing may touch freed memory (the sanitizer build checks that).
TEST_F(CoreTest, DestroyingObjectsMidTweensTimersAndRoutinesIsClean) {
  for (bool safeMode : {true, false}) {
    SetUp();
    world->Tweens().SetSafeMode(safeMode);
    std::mt19937 random(safeMode ? 7u : 11u);
    int ticks = 0, steps = 0;
    std::vector<eng::Handle<eng::GameObject>> live;
    for (int i = 0; i < 120; ++i) {
      eng::GameObject* parent = eng::GameObject::Create("p" + std::to_string(i));
      eng::GameObject* o = eng::GameObject::Create("o", parent);
      auto* actor = o->AddComponent<Actor>();
      eng::Handle<eng::GameObject> h(o);
      world->Tweens().LocalMove(o, {5, 5, 0}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
      world->Tweens().NewSequence().Append(world->Tweens().Scale(o, 2.f, 0.2f)).AppendCallback([h] {
        if (h) h->SetLocalRotation(45);
      });
      TimerMgr::Ins().StartTimer(
          [h, &ticks] {
            if (h) ++ticks;
          },
          0, -1, 0.05f, actor);
      actor->StartRoutine(Wander(h, &steps));
      live.push_back(eng::Handle<eng::GameObject>(i % 2 ? parent : o));
    }
    for (int frame = 0; frame < 90; ++frame) {
      for (auto& h : live) {
        if (h && random() % 40 == 0) {
          if (random() % 2) h->Destroy();
          else h->SetActive(false);
        }
      }
      Frames(1);
    }
    for (auto& h : live)
      if (h) h->Destroy();
    Frames(2);
    EXPECT_EQ(world->Routines().RunningCount(), 0u);
    EXPECT_EQ(TimerMgr::Ins().RunningCount(), 0u) << "a bound timer ends with its object";
    EXPECT_GT(ticks, 0);
    EXPECT_GT(steps, 0);
    Frames(30);
    EXPECT_EQ(world->Tweens().ActiveCount(), 0u);
  }
}

// A handler or timer bound to an object that never wakes again (already on its way out, or inactive)
// goes with the object: no call after it is gone, no entry left in the timer table.
TEST_F(CoreTest, BindingsToObjectsThatNeverWakeGoWithThem) {
  enum class Bound : uint16_t { Ping = 40 };
  struct Case {
    const char* name;
    bool destroyFirst, inactive;
  };
  const Case cases[] = {{"already on its way out", true, false}, {"inactive", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    eng::GameObject* object = eng::GameObject::Create("bound");
    auto* host = object->AddComponent<Actor>();
    if (c.inactive) object->SetActive(false);
    if (c.destroyFirst) object->Destroy();
    int notified = 0, ticked = 0;
    EventMgr::Ins().RegHandler(
        Bound::Ping, [&notified](ArgTuplePtr) { ++notified; }, host);
    const size_t runningBefore = TimerMgr::Ins().RunningCount();
    const int timer = TimerMgr::Ins().StartTimer([&ticked] { ++ticked; }, 0, -1, 0.f, host);
    Frames(2);
    if (!c.destroyFirst) object->Destroy();
    Frames(1);
    const int tickedWhenGone = ticked;
    EventMgr::Ins().Notify(Bound::Ping);
    Frames(3);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(ticked, tickedWhenGone);
    EXPECT_FALSE(TimerMgr::Ins().IsRunning(timer));
    EXPECT_EQ(TimerMgr::Ins().RunningCount(), runningBefore);
    EventMgr::Ins().UnRegHandler(Bound::Ping);
  }
}

// The root hosts every timer: destroyed from inside a timer's callback, it takes the timers with it.
TEST_F(CoreTest, TimersEndWithTheRootThatRunsThem) {
  const size_t runningBefore = TimerMgr::Ins().RunningCount();
  const int self = TimerMgr::Ins().StartTimer([this] { rootObject->Destroy(); }, 0.1f, 1, 1);
  const int other = TimerMgr::Ins().StartTimer([] {}, 0, -1, 0.05f);
  Frames(12);
  EXPECT_FALSE(TimerMgr::Ins().IsRunning(self));
  EXPECT_FALSE(TimerMgr::Ins().IsRunning(other));
  EXPECT_EQ(TimerMgr::Ins().RunningCount(), runningBefore);
}
