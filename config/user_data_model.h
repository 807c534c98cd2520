#pragma once
#include <chrono>
#include <optional>
#include <vector>

#include "core/singleton.h"
#include "platform/base/json.h"

namespace parlor {

// The player's progress in the preference store: current level, counters, first launch and the days
// the game was started. Every property reads or writes the store on each access; nothing is cached.
class UserDataModel : public Singleton<UserDataModel> {
 public:
  // Index into the level table; a stored value outside the table is read as its nearest level (and
  // logged once). A write past the table's last level is ignored.
  int CurLevelIndex() const;
  void SetCurLevelIndex(int value);

  int TotalRewardNum() const;
  void SetTotalRewardNum(int value);
  int TotalInterstitialNum() const;
  void SetTotalInterstitialNum(int value);
  int TotalCompleteLevelNum() const;
  void SetTotalCompleteLevelNum(int value);

  // A finished level: the next level (never past the table's last) and one more completed level,
  // written together so that neither lands without the other.
  void FinishLevel();
  // One more ad watched; the counters stop at the largest integer. Each gives the new total.
  int RaiseTotalRewardNum();
  int RaiseTotalInterstitialNum();

  // The current local time while none is stored.
  std::chrono::sys_seconds FirstLaunchDateTime() const;
  void SetFirstLaunchDateTime(std::chrono::sys_seconds date);
  // Whole hours since the first launch.
  int InstallDuration() const;

  // The local midnights of the days on which the game was started, in the order they were added.
  std::vector<std::chrono::sys_seconds> GetAllLoginDates() const;
  // Adds today unless it is there already.
  void UpdateAllLoginDates();

 private:
  friend class Singleton<UserDataModel>;
  UserDataModel() = default;
  // The out-of-range stored value last logged, so each is logged once.
  mutable std::optional<int> reportedLevelIndex_;
  // The stored list as it is; an empty one when it is absent or damaged (logged once per value).
  eng::Json StoredLoginDates() const;
  // The dates in a stored list; entries that are no dates are skipped with one line.
  std::vector<std::chrono::sys_seconds> DatesOf(const eng::Json& list) const;
  // The damaged stored text last logged (its hash), so each is logged once.
  mutable std::optional<std::size_t> reportedLoginDates_;
};

}  // namespace parlor
