/*
 * Runs numbered callbacks as routines on the root object, with running_ listing the ids still
 * alive. StartTimer enters the id, starts TimerRoutine and, for a bound object, ties EndTimer to
 * its disable and destroy events. TimerSchedule stands apart: it runs one task on a given host,
 * without an id.
 */
#include "core/timer_mgr.h"

#include "core/fun.h"
#include "core/game_root.h"
#include "core/observable_life.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"

namespace parlor {

int TimerMgr::StartTimer(std::function<void()> callBack, float delay, int doTimes, float repeatInterval,
                         eng::Component* bindObj) {
  // Ids start at 1, which leaves 0 free to mean "no timer yet".
  const int id = ++timerId;
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) {
    Fun::LogError("TimerMgr: no GameRoot to run timer " + std::to_string(id) + " on");
    return id;
  }
  // Registered before the routine starts, so a routine that ends at once can remove itself.
  running_[id] = eng::RoutineHandle{};
  const eng::RoutineHandle handle =
      root->StartRoutine(TimerRoutine(id, std::move(callBack), delay, doTimes, repeatInterval));
  // The routine may have ended inside StartRoutine and removed its entry, so the id is looked up
  // again and a finished timer is not put back.
  if (auto it = running_.find(id); it != running_.end()) {
    if (handle) it->second = handle;
    else running_.erase(it);
  }
  if (bindObj && bindObj->gameObject()) {
    auto* life = bindObj->gameObject()->GetOrAddComponent<ObservableLife>();
    life->_OnDisable += [id] { TimerMgr::Ins().EndTimer(id); };
    // An object destroyed while inactive is never disabled; its timer still ends with it.
    life->_OnDestroy += [id] { TimerMgr::Ins().EndTimer(id); };
  }
  return id;
}

void TimerMgr::EndTimer(int id) {
  auto it = running_.find(id);
  if (it == running_.end()) return;
  // The handle is copied and the entry erased before the stop, so the table is already settled if
  // stopping destroys the routine and its Entry erases the same id again.
  const eng::RoutineHandle handle = it->second;
  running_.erase(it);
  if (GameRoot* root = GameRoot::Ins.Get()) root->StopRoutine(handle);
}

eng::Routine TimerMgr::TimerRoutine(int id, std::function<void()> callBack, float delay, int doTimes,
                                    float repeatInterval) {
  // However the routine ends (its last call, EndTimer, or its host going), the table forgets it.
  struct Entry {
    int id;
    ~Entry() { TimerMgr::Ins().running_.erase(id); }
  } const entry{id};
  // Starting with a full interval makes the first call due right after the delay.
  float timeTick = repeatInterval;
  int finishCount = 0;
  const bool isLoop = doTimes == -1;
  co_await eng::WaitSeconds{delay};
  if (isLoop) {
    for (;;) {
      if (timeTick >= repeatInterval) {
        if (callBack) callBack();
        // The overshoot is dropped, so calls fall on whole frames: an interval of 0.05 with frames
        // of 0.02 gives a call every third frame, 0.06 apart.
        timeTick = 0;
      }
      timeTick += eng::Time::DeltaTime();
      co_await eng::NextFrame{};
    }
  }
  for (;;) {
    // Checked before calling, so doTimes 0 ends without a call. With doTimes 2 the timer still
    // counts as running until the frame after its second call.
    if (finishCount >= doTimes) {
      EndTimer(id);
      co_return;
    }
    if (timeTick >= repeatInterval) {
      if (callBack) callBack();
      timeTick = 0;
      finishCount += 1;
    }
    timeTick += eng::Time::DeltaTime();
    co_await eng::NextFrame{};
  }
}

void TimerSchedule::Schedule(eng::Component* host, float delay, Task task) {
  behaviour = eng::Handle<eng::Component>(host);
  if (!host) return;
  host->StartRoutine([](float d, Task t) -> eng::Routine {
    co_await eng::WaitSeconds{d};
    if (t) t();
  }(delay, std::move(task)));
}

}  // namespace parlor
