#pragma once
#include <functional>
#include <unordered_map>

#include "kit/singleton.h"
#include "platform/base/delegate.h"
#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace parlor {

class ObservableLife;

// Numbered timers run as routines on the root object: a callback after a delay, a number of times
// (or until stopped, doTimes -1) every repeatInterval seconds of frame time.
class TimerMgr : public Singleton<TimerMgr> {
 public:
  int StartTimer(std::function<void()> callBack, float delay = 0, int doTimes = 1, float repeatInterval = 1,
                 eng::Component* bindObj = nullptr);
  void EndTimer(int timerId);
  bool IsRunning(int timerId) const { return running_.count(timerId) != 0; }
  size_t RunningCount() const { return running_.size(); }

 private:
  friend class Singleton<TimerMgr>;
  TimerMgr() = default;
  eng::Routine TimerRoutine(int id, std::function<void()> callBack, float delay, int doTimes, float repeatInterval);
  // Drops the timer from the table and takes its hooks off the bound object.
  void Forget(int id);

  struct Running {
    eng::RoutineHandle routine;
    // The bound object's hooks that end the timer with it; a lasting object would gather them otherwise.
    eng::Handle<ObservableLife> life;
    eng::Delegate<void()> onDisable, onDestroy;
  };
  int timerId = 0;
  std::unordered_map<int, Running> running_;
};

// Runs a task once, some seconds from now, as a routine of the given host.
class TimerSchedule {
 public:
  using Task = std::function<void()>;
  static void Schedule(eng::Component* behaviour, float delay, Task task);
  // The host of the last scheduled task.
  static inline eng::Handle<eng::Component> behaviour;
};

}  // namespace parlor
