#include "play/task_duration_data_model.h"

#include <algorithm>
#include <climits>

#include "data/date_text.h"
#include "platform/services/local_clock.h"
#include "play/progress.h"

namespace parlor {

using namespace std::chrono;

sys_seconds TaskDurationDataModel::CurTaskStartTime() const { return Progress::Main().CurTaskStartTime(); }
void TaskDurationDataModel::SetCurTaskStartTime(sys_seconds date) { Progress::Main().SetCurTaskStartTime(date); }
seconds TaskDurationDataModel::CurTaskTotalOfflineTime() const { return Progress::Main().CurTaskTotalOfflineTime(); }
void TaskDurationDataModel::SetCurTaskTotalOfflineTime(seconds span) {
  Progress::Main().SetCurTaskTotalOfflineTime(span);
}
sys_seconds TaskDurationDataModel::LastQuitGameTime() const { return Progress::Main().LastQuitGameTime(); }
void TaskDurationDataModel::SetLastQuitGameTime(sys_seconds date) { Progress::Main().SetLastQuitGameTime(date); }

void TaskDurationDataModel::OnTaskStart() {
  SetCurTaskStartTime(eng::LocalClock::Now());
  SetCurTaskTotalOfflineTime(seconds(0));
}

void TaskDurationDataModel::OnTaskFinish() {
  const seconds taken = eng::LocalClock::Now() - CurTaskStartTime() - CurTaskTotalOfflineTime();
  // A task that never started would give a span beyond any int.
  CurTaskDurationS = static_cast<int>(std::clamp<long long>(taken.count(), INT_MIN, INT_MAX));
}

void TaskDurationDataModel::OnApplicationQuit() { SetLastQuitGameTime(eng::LocalClock::Now()); }

void TaskDurationDataModel::OnApplicationEnter() {
  const sys_seconds lastQuit = LastQuitGameTime();
  if (lastQuit == DateText::MinDate()) return;
  SetCurTaskTotalOfflineTime(CurTaskTotalOfflineTime() + (eng::LocalClock::Now() - lastQuit));
}

}  // namespace parlor
