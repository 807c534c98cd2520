#include "kit/timer_mgr.h"

#include "kit/fun.h"
#include "kit/game_root.h"
#include "kit/observable_life.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"

namespace parlor {

int TimerMgr::StartTimer(std::function<void()> callBack, float delay, int doTimes, float repeatInterval,
                         eng::Component* bindObj) {
  const int id = ++timerId;
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) {
    Fun::LogError("TimerMgr: no GameRoot to run timer " + std::to_string(id) + " on");
    return id;
  }
  // Registered before the routine starts, so a routine that ends at once can remove itself.
  running_[id] = Running{};
  const eng::RoutineHandle handle =
      root->StartRoutine(TimerRoutine(id, std::move(callBack), delay, doTimes, repeatInterval));
  auto it = running_.find(id);
  if (it == running_.end()) return id;
  if (!handle) {
    running_.erase(it);
    return id;
  }
  Running& timer = it->second;
  timer.routine = handle;
  if (bindObj && bindObj->gameObject()) {
    auto* life = bindObj->gameObject()->GetOrAddComponent<ObservableLife>();
    timer.life = life;
    timer.onDisable = [id] { TimerMgr::Ins().EndTimer(id); };
    // An object destroyed while inactive is never disabled; its timer still ends with it.
    timer.onDestroy = [id] { TimerMgr::Ins().EndTimer(id); };
    life->_OnDisable += timer.onDisable;
    life->_OnDestroy += timer.onDestroy;
  }
  return id;
}

void TimerMgr::EndTimer(int id) {
  auto it = running_.find(id);
  if (it == running_.end()) return;
  const eng::RoutineHandle handle = it->second.routine;
  Forget(id);
  if (GameRoot* root = GameRoot::Ins.Get()) root->StopRoutine(handle);
}

void TimerMgr::Forget(int id) {
  auto it = running_.find(id);
  if (it == running_.end()) return;
  const Running gone = std::move(it->second);
  running_.erase(it);
  if (ObservableLife* life = gone.life.Get()) {
    life->_OnDisable -= gone.onDisable;
    life->_OnDestroy -= gone.onDestroy;
  }
}

eng::Routine TimerMgr::TimerRoutine(int id, std::function<void()> callBack, float delay, int doTimes,
                                    float repeatInterval) {
  // However the routine ends (its last call, EndTimer, or its host going), the table forgets it.
  struct Entry {
    int id;
    ~Entry() { TimerMgr::Ins().Forget(id); }
  } const entry{id};
  float timeTick = repeatInterval;
  int finishCount = 0;
  const bool isLoop = doTimes == -1;
  co_await eng::WaitSeconds{delay};
  if (isLoop) {
    for (;;) {
      if (timeTick >= repeatInterval) {
        if (callBack) callBack();
        timeTick = 0;
      }
      timeTick += eng::Time::DeltaTime();
      co_await eng::NextFrame{};
    }
  }
  for (;;) {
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
