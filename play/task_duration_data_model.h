#pragma once
#include <chrono>

#include "kit/singleton.h"

namespace parlor {

// How long the player took over one customer's task, with the time spent outside the game taken
// off. The times live in the progress; only the last measured duration is kept in memory.
class TaskDurationDataModel : public Singleton<TaskDurationDataModel> {
 public:
  // The smallest date while none is stored.
  std::chrono::sys_seconds CurTaskStartTime() const;
  void SetCurTaskStartTime(std::chrono::sys_seconds date);
  std::chrono::seconds CurTaskTotalOfflineTime() const;
  void SetCurTaskTotalOfflineTime(std::chrono::seconds span);
  std::chrono::sys_seconds LastQuitGameTime() const;
  void SetLastQuitGameTime(std::chrono::sys_seconds date);

  int CurTaskDurationS = 0;

  void OnTaskStart();
  void OnTaskFinish();
  // The game's quit and enter, which the task screen has it follow.
  void OnApplicationQuit();
  void OnApplicationEnter();

 private:
  friend class Singleton<TaskDurationDataModel>;
  TaskDurationDataModel() = default;
};

}  // namespace parlor
