/*
 * Measures a task's playing time from wall-clock times kept in the preference store, so a
 * measurement can carry on after the game is closed. Starting a task stores the time and clears
 * the offline total; quitting stores the time, and entering adds the gap since then to the total.
 * Finishing subtracts the start and the total from the current time. A task started at 10:00, left
 * from 10:05 to 10:25 and finished at 10:30 gives 30 - 20 = 10 minutes, so CurTaskDurationS is
 * 600.
 */
#include "config/task_duration_data_model.h"

#include <algorithm>
#include <climits>
#include <string>

#include "config/date_text.h"
#include "core/fun.h"
#include "core/game_root.h"
#include "platform/base/delegate.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"

namespace parlor {
namespace {

using namespace std::chrono;

// These names are the keys in the player's store; renaming one leaves the value saved under the
// old name unread.
constexpr const char* kCurTaskStartTime = "CurTaskStartTime";
constexpr const char* kCurTaskTotalOfflineTime = "CurTaskTotalOfflineTime";
constexpr const char* kLastQuitGameTime = "LastQuitGameTime";

eng::PrefStore& Prefs() { return eng::PrefStore::Main(); }

// A missing date and an unreadable one both come back as MinDate, which callers take as "never";
// only the unreadable one is logged.
sys_seconds ReadDate(const char* key) {
  if (!Prefs().HasKey(key)) return DateText::MinDate();
  const std::string text = Prefs().GetString(key);
  if (auto date = DateText::Parse(text)) return *date;
  Fun::LogWarning(std::string(key) + ": \"" + text + "\" is not a date; reading it as never");
  return DateText::MinDate();
}

}  // namespace

sys_seconds TaskDurationDataModel::CurTaskStartTime() const { return ReadDate(kCurTaskStartTime); }
void TaskDurationDataModel::SetCurTaskStartTime(sys_seconds date) {
  Prefs().SetString(kCurTaskStartTime, DateText::Format(date));
}

// Missing or unreadable text counts as no time away, so nothing is taken off the task's duration.
seconds TaskDurationDataModel::CurTaskTotalOfflineTime() const {
  if (!Prefs().HasKey(kCurTaskTotalOfflineTime)) return seconds(0);
  const std::string text = Prefs().GetString(kCurTaskTotalOfflineTime);
  if (auto span = DateText::ParseSpan(text)) return *span;
  Fun::LogWarning(std::string(kCurTaskTotalOfflineTime) + ": \"" + text + "\" is not a time span; reading it as zero");
  return seconds(0);
}
void TaskDurationDataModel::SetCurTaskTotalOfflineTime(seconds span) {
  Prefs().SetString(kCurTaskTotalOfflineTime, DateText::FormatSpan(span));
}

sys_seconds TaskDurationDataModel::LastQuitGameTime() const { return ReadDate(kLastQuitGameTime); }
void TaskDurationDataModel::SetLastQuitGameTime(sys_seconds date) {
  Prefs().SetString(kLastQuitGameTime, DateText::Format(date));
}

void TaskDurationDataModel::OnInit() {
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) {
    Fun::LogError("TaskDurationDataModel: no GameRoot to follow");
    return;
  }
  // The same bound delegates serve for removing and adding, so what is removed matches what an
  // earlier call added.
  const auto enter = eng::Delegate<void()>::Bind(this, &TaskDurationDataModel::OnApplicationEnter);
  const auto quit = eng::Delegate<void()>::Bind(this, &TaskDurationDataModel::OnApplicationQuit);
  // A screen made anew calls this again; one subscription is enough.
  root->_OnApplicationEnter -= enter;
  root->_OnApplicationQuit -= quit;
  root->_OnApplicationEnter += enter;
  root->_OnApplicationQuit += quit;
}

void TaskDurationDataModel::OnTaskStart() {
  SetCurTaskStartTime(eng::LocalClock::Now());
  // Time away during an earlier task must not be taken off this one.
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
  // No quit has been stored yet, as on a first launch. Going on would add the whole span since
  // MinDate to the offline total.
  if (lastQuit == DateText::MinDate()) return;
  SetCurTaskTotalOfflineTime(CurTaskTotalOfflineTime() + (eng::LocalClock::Now() - lastQuit));
}

}  // namespace parlor
