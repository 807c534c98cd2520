#include "config/user_data_model.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "config/config_mgr.h"
#include "config/date_text.h"
#include "core/fun.h"
#include "platform/base/json.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"

namespace parlor {
namespace {

using namespace std::chrono;

// These names are the keys in the player's store; renaming one loses sight of what is saved under
// it.
constexpr const char* kCurLevelIndex = "CurLevelIndex";
constexpr const char* kTotalRewardNum = "TotalRewardNum";
constexpr const char* kTotalInterstitialNum = "TotalInterstitialNum";
constexpr const char* kTotalCompleteLevelNum = "TotalCompleteLevelNum";
constexpr const char* kFirstLaunchDate = "FirstLaunchDate";
constexpr const char* kAllLoginDateTimes = "AllLoginDateTimes";

eng::PrefStore& Prefs() { return eng::PrefStore::Main(); }

// A counter one up, held at the largest integer.
int OneMore(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

}  // namespace

int UserDataModel::CurLevelIndex() const {
  const int stored = Prefs().GetInt(kCurLevelIndex, 0);
  // Held to the table's range (and to 0 before the table is loaded); the stored value stays until the next write.
  const int last = static_cast<int>(ConfigMgr::Ins().levelConfigDatas.size()) - 1;
  // With ten levels, last is 9 and a stored 12 is played as 9; a negative value becomes 0.
  const int held = std::max(0, last >= 0 ? std::min(stored, last) : stored);
  if (held != stored && reportedLevelIndex_ != stored) {
    // Remembers the value last warned about, so repeated reads of the same bad index log only
    // once.
    reportedLevelIndex_ = stored;
    Fun::LogWarning("CurLevelIndex: the stored level " + std::to_string(stored) +
                    " is outside the level table; playing level " + std::to_string(held));
  }
  return held;
}

void UserDataModel::SetCurLevelIndex(int value) {
  const int last = static_cast<int>(ConfigMgr::Ins().levelConfigDatas.size()) - 1;
  // A value past the last level is ignored and the old one stays. An empty table makes last -1, so
  // indices from 0 up are stored only once the table is loaded.
  if (value <= last) Prefs().SetInt(kCurLevelIndex, value);
}

int UserDataModel::TotalRewardNum() const { return Prefs().GetInt(kTotalRewardNum, 0); }
void UserDataModel::SetTotalRewardNum(int value) { Prefs().SetInt(kTotalRewardNum, value); }
int UserDataModel::TotalInterstitialNum() const { return Prefs().GetInt(kTotalInterstitialNum, 0); }
void UserDataModel::SetTotalInterstitialNum(int value) { Prefs().SetInt(kTotalInterstitialNum, value); }
int UserDataModel::TotalCompleteLevelNum() const { return Prefs().GetInt(kTotalCompleteLevelNum, 0); }
void UserDataModel::SetTotalCompleteLevelNum(int value) { Prefs().SetInt(kTotalCompleteLevelNum, value); }

void UserDataModel::FinishLevel() {
  const int next = CurLevelIndex() + 1;
  const int completed = OneMore(TotalCompleteLevelNum());
  const int last = static_cast<int>(ConfigMgr::Ins().levelConfigDatas.size()) - 1;
  if (next <= last) Prefs().SetInts({{kCurLevelIndex, next}, {kTotalCompleteLevelNum, completed}});
  else Prefs().SetInt(kTotalCompleteLevelNum, completed);
}

int UserDataModel::RaiseTotalRewardNum() {
  const int total = OneMore(TotalRewardNum());
  SetTotalRewardNum(total);
  return total;
}

int UserDataModel::RaiseTotalInterstitialNum() {
  const int total = OneMore(TotalInterstitialNum());
  SetTotalInterstitialNum(total);
  return total;
}

sys_seconds UserDataModel::FirstLaunchDateTime() const {
  // Nothing is written here, so until a date is set each call returns the current time and
  // InstallDuration gives 0.
  if (!Prefs().HasKey(kFirstLaunchDate)) return eng::LocalClock::Now();
  const std::string text = Prefs().GetString(kFirstLaunchDate);
  if (auto date = DateText::Parse(text)) return *date;
  Fun::LogWarning("FirstLaunchDate: \"" + text + "\" is not a date; taking the current time");
  return eng::LocalClock::Now();
}

void UserDataModel::SetFirstLaunchDateTime(sys_seconds date) {
  Prefs().SetString(kFirstLaunchDate, DateText::Format(date));
}

int UserDataModel::InstallDuration() const {
  // Whole hours, with the rest cut off: 47 hours and 59 minutes count as 47.
  return static_cast<int>(duration_cast<hours>(eng::LocalClock::Now() - FirstLaunchDateTime()).count());
}

std::vector<sys_seconds> UserDataModel::GetAllLoginDates() const { return DatesOf(StoredLoginDates()); }

std::vector<sys_seconds> UserDataModel::DatesOf(const eng::Json& list) const {
  std::vector<sys_seconds> dates;
  std::size_t skipped = 0;
  for (const auto& item : list) {
    std::optional<sys_seconds> date;
    if (item.is_string()) date = DateText::ParseIso(item.get<std::string>());
    if (date) dates.push_back(*date);
    else ++skipped;
  }
  if (skipped == 0) return dates;
  const std::size_t seen = std::hash<std::string>{}(eng::DumpJson(list));
  if (reportedLoginDates_ != seen) {
    reportedLoginDates_ = seen;
    Fun::LogWarning("AllLoginDateTimes: skipping " + std::to_string(skipped) + " entries that are not dates");
  }
  return dates;
}

void UserDataModel::UpdateAllLoginDates() {
  const sys_days today = floor<days>(eng::LocalClock::Now());
  eng::Json list = StoredLoginDates();
  for (sys_seconds d : DatesOf(list))
    if (floor<days>(d) == today) return;
  // The earlier entries are kept as they were written, each with the offset of its own day.
  list.push_back(DateText::FormatIso(today, eng::LocalClock::UtcOffsetAt(today)));
  Prefs().SetString(kAllLoginDateTimes, eng::DumpJson(list));
}

eng::Json UserDataModel::StoredLoginDates() const {
  const std::string text = Prefs().GetString(kAllLoginDateTimes);
  if (text.empty()) return eng::Json::array();
  std::string error;
  auto json = eng::ParseJson(text, &error);
  if (json && json->is_array()) return std::move(*json);
  const std::size_t seen = std::hash<std::string>{}(text);
  if (reportedLoginDates_ != seen) {
    reportedLoginDates_ = seen;
    Fun::LogWarning("AllLoginDateTimes: not a list of dates (" + (json ? std::string("not an array") : error) +
                    "); reading no dates");
  }
  return eng::Json::array();
}

}  // namespace parlor
