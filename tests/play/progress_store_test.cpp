#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "data/config_mgr.h"
#include "data/date_text.h"
#include "data/level_maker.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"
#include "play/progress.h"
#include "play/task_duration_data_model.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

using namespace parlor;
using namespace std::chrono;

namespace {

sys_seconds At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// The main preference store on a file of its own and an empty level table; no world.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(eng::PrefStore::Main().Open(folder / "prefs.db"));
    ConfigMgr::Ins().levelConfigDatas.clear();
  }
  void TearDown() override {
    ConfigMgr::Ins().levelConfigDatas.clear();
    eng::PrefStore::Main().Close();
    eng::LocalClock::Reset();
  }
  void SetLevels(int count) {
    for (int i = 0; i < count; ++i) ConfigMgr::Ins().levelConfigDatas[i].LevelIndex = i;
  }
  ScratchFolder folder;
  eng::PrefStore& prefs = eng::PrefStore::Main();
  Progress& user = Progress::Main();
  TaskDurationDataModel& task = TaskDurationDataModel::Ins();
};

TEST_F(ProgressTest, AFreshInstallStartsAtTheFirstLevelWithNothingCounted) {
  eng::LocalClock::SetFixed(At(2024, 3, 5, 9, 30));
  EXPECT_EQ(user.CurLevelIndex(), 0);
  EXPECT_EQ(user.TotalRewardNum(), 0);
  EXPECT_EQ(user.TotalInterstitialNum(), 0);
  EXPECT_EQ(user.TotalCompleteLevelNum(), 0);
  EXPECT_TRUE(user.GetAllLoginDates().empty());
  EXPECT_EQ(user.FirstLaunchDateTime(), At(2024, 3, 5, 9, 30));
  EXPECT_EQ(user.InstallDuration(), 0);
  EXPECT_EQ(task.CurTaskStartTime(), DateText::MinDate());
  EXPECT_EQ(task.CurTaskTotalOfflineTime(), seconds(0));
}

// A damaged or foreign store never reaches a level that is not there; past the table the made levels are.
TEST_F(ProgressTest, AStoredLevelOutsideTheLevelsIsReadAsItsNearestLevel) {
  SetLevels(10);
  struct Case {
    int stored, read;
  };
  const int last = LevelMaker::kLastLevel;
  for (const Case& c : {Case{99, 99}, Case{-1, 0}, Case{10, 10}, Case{9, 9}, Case{0, 0}, Case{last, last},
                        Case{last + 1, last}, Case{std::numeric_limits<int>::max(), last}}) {
    SCOPED_TRACE(c.stored);
    prefs.SetInt("CurLevelIndex", c.stored);
    LogCapture log;
    EXPECT_EQ(user.CurLevelIndex(), c.read);
    EXPECT_EQ(user.CurLevelIndex(), c.read);
    EXPECT_EQ(prefs.GetInt("CurLevelIndex"), c.stored) << "left alone until the next write";
    const bool outside = c.read != c.stored;
    ASSERT_EQ(log.Problems().size(), outside ? 1u : 0u) << "logged once";
    if (outside) {
      EXPECT_NE(log.Problems()[0].find(std::to_string(c.stored)), std::string::npos);
    }
  }
}

TEST_F(ProgressTest, EveryWriteReachesTheStoreAtOnceUnderItsKey) {
  user.SetTotalRewardNum(3);
  user.SetTotalInterstitialNum(4);
  user.SetTotalCompleteLevelNum(5);
  user.SetFirstLaunchDateTime(At(2024, 3, 5, 9, 30, 7));
  EXPECT_EQ(prefs.GetInt("TotalRewardNum"), 3);
  EXPECT_EQ(prefs.GetInt("TotalInterstitialNum"), 4);
  EXPECT_EQ(prefs.GetInt("TotalCompleteLevelNum"), 5);
  EXPECT_EQ(prefs.GetString("FirstLaunchDate"), "03/05/2024 09:30:07");
  // Nothing is cached: a value changed behind the model's back is what it reads next.
  prefs.SetInt("TotalRewardNum", 11);
  EXPECT_EQ(user.TotalRewardNum(), 11);
  eng::LocalClock::SetFixed(At(2024, 3, 7, 9, 29));
  EXPECT_EQ(user.InstallDuration(), 47) << "whole hours, truncated";
}

TEST_F(ProgressTest, TheLevelIndexCountsOnPastTheTableUpToTheLastMadeLevel) {
  SetLevels(10);
  user.SetCurLevelIndex(9);
  EXPECT_EQ(user.CurLevelIndex(), 9);
  user.SetCurLevelIndex(10);
  EXPECT_EQ(user.CurLevelIndex(), 10) << "the first made level";
  user.SetCurLevelIndex(LevelMaker::kLastLevel + 1);
  EXPECT_EQ(prefs.GetInt("CurLevelIndex"), 10) << "no level past the made ones";
  user.SetCurLevelIndex(4);
  EXPECT_EQ(prefs.GetInt("CurLevelIndex"), 4);
  user.FinishLevel();
  EXPECT_EQ(prefs.GetInt("CurLevelIndex"), 5);
}

TEST_F(ProgressTest, OneLoginDatePerCalendarDayAsLocalMidnightWithTheOffset) {
  eng::LocalClock::SetFixed(At(2024, 3, 5, 8, 0), hours(8));
  user.UpdateAllLoginDates();
  eng::LocalClock::SetFixed(At(2024, 3, 5, 23, 59, 59), hours(8));
  user.UpdateAllLoginDates();
  EXPECT_EQ(prefs.GetString("AllLoginDateTimes"), R"(["2024-03-05T00:00:00+08:00"])");
  eng::LocalClock::SetFixed(At(2024, 3, 6, 0, 0, 1), hours(-5) - minutes(30));
  user.UpdateAllLoginDates();
  EXPECT_EQ(prefs.GetString("AllLoginDateTimes"), R"(["2024-03-05T00:00:00+08:00","2024-03-06T00:00:00-05:30"])");
  const auto dates = user.GetAllLoginDates();
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[1], At(2024, 3, 6));
}

TEST_F(ProgressTest, DamagedStoredValuesReadAsTheirDefaultsWithAWarning) {
  eng::LocalClock::SetFixed(At(2024, 3, 5, 12, 0));
  prefs.SetString("AllLoginDateTimes", R"(["2024-03-01T00:00:00+08:00", 7, "yesterday"])");
  EXPECT_EQ(user.GetAllLoginDates(), std::vector<sys_seconds>{At(2024, 3, 1)});
  prefs.SetString("AllLoginDateTimes", "{not json");
  EXPECT_TRUE(user.GetAllLoginDates().empty());
  prefs.SetString("FirstLaunchDate", "last Tuesday");
  EXPECT_EQ(user.FirstLaunchDateTime(), At(2024, 3, 5, 12, 0));
  prefs.SetString("CurTaskTotalOfflineTime", "ages");
  EXPECT_EQ(task.CurTaskTotalOfflineTime(), seconds(0));
  prefs.SetString("LastQuitGameTime", "13/45/2024 99:00:00");
  EXPECT_EQ(task.LastQuitGameTime(), DateText::MinDate());
}

// A stored value of any shape reads as no dates with one line, and the next start adds today.
TEST_F(ProgressTest, LoginDatesOfAnyStoredShapeReadAsADefaultWithOneLine) {
  eng::LocalClock::SetFixed(At(2024, 3, 5, 12, 0));
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  for (const std::string& stored : {deep, std::string(R"({"a": 1})"), std::string("7"), std::string("[[[1]]]")}) {
    SCOPED_TRACE(stored.substr(0, 12));
    prefs.SetString("AllLoginDateTimes", stored);
    LogCapture log;
    EXPECT_TRUE(user.GetAllLoginDates().empty());
    EXPECT_TRUE(user.GetAllLoginDates().empty());
    EXPECT_EQ(log.Problems().size(), 1u);
    if (stored.front() != '[' || stored == deep) {
      user.UpdateAllLoginDates();
      EXPECT_EQ(user.GetAllLoginDates(), std::vector<sys_seconds>{At(2024, 3, 5)});
    }
  }
}

// Counters stop at the largest integer rather than wrap.
TEST_F(ProgressTest, CountersStoredAtTheLargestIntegerStayThere) {
  SetLevels(10);
  const int most = std::numeric_limits<int>::max();
  struct Case {
    const char* key;
    void (*raise)(Progress&);
  };
  const Case cases[] = {
      {"TotalCompleteLevelNum", [](Progress& u) { u.FinishLevel(); }},
      {"TotalRewardNum", [](Progress& u) { u.RaiseTotalRewardNum(); }},
      {"TotalInterstitialNum", [](Progress& u) { u.RaiseTotalInterstitialNum(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    prefs.SetInt(c.key, most - 1);
    c.raise(user);
    EXPECT_EQ(prefs.GetInt(c.key), most);
    c.raise(user);
    EXPECT_EQ(prefs.GetInt(c.key), most);
  }
  EXPECT_EQ(user.CurLevelIndex(), 2) << "each finished level moves on by one";
}

TEST_F(ProgressTest, TimeOutsideTheGameIsTakenOffTheTasksDuration) {
  eng::LocalClock::SetFixed(At(2024, 3, 5, 10, 0));
  task.OnTaskStart();
  EXPECT_EQ(prefs.GetString("CurTaskStartTime"), "03/05/2024 10:00:00");
  EXPECT_EQ(prefs.GetString("CurTaskTotalOfflineTime"), "00:00:00");
  eng::LocalClock::SetFixed(At(2024, 3, 5, 10, 2));
  task.OnApplicationQuit();
  EXPECT_EQ(prefs.GetString("LastQuitGameTime"), "03/05/2024 10:02:00");
  // The next run: the quit time is still stored, the enter event adds the time away.
  eng::LocalClock::SetFixed(At(2024, 3, 5, 10, 7));
  task.OnApplicationEnter();
  EXPECT_EQ(task.CurTaskTotalOfflineTime(), minutes(5));
  eng::LocalClock::SetFixed(At(2024, 3, 5, 10, 20));
  task.OnTaskFinish();
  EXPECT_EQ(task.CurTaskDurationS, 15 * 60);
  EXPECT_EQ(task.LastQuitGameTime(), At(2024, 3, 5, 10, 2)) << "entering leaves the quit time";
}

TEST_F(ProgressTest, EnteringBeforeAnyQuitAddsNothing) {
  eng::LocalClock::SetFixed(At(2024, 3, 5, 10, 0));
  task.OnTaskStart();
  task.OnApplicationEnter();
  EXPECT_EQ(task.CurTaskTotalOfflineTime(), seconds(0));
}

TEST(DateText, TextFormsReadBackAndRefuseJunk) {
  for (seconds span :
       std::initializer_list<seconds>{seconds(0), seconds(59), hours(26) + minutes(3) + seconds(4), -minutes(90)})
    EXPECT_EQ(DateText::ParseSpan(DateText::FormatSpan(span)), span) << DateText::FormatSpan(span);
  EXPECT_EQ(DateText::FormatSpan(hours(26) + minutes(3) + seconds(4)), "1.02:03:04");
  EXPECT_EQ(DateText::ParseSpan("00:05:00.1234567"), minutes(5));
  EXPECT_EQ(DateText::Format(DateText::MinDate()), "01/01/0001 00:00:00");
  EXPECT_EQ(DateText::Parse("02/29/2024 23:59:59"), At(2024, 2, 29, 23, 59, 59));
  for (const char* junk : {"", "02/30/2024 00:00:00", "2/29/2024 1:00:00", "02/29/2024 24:00:00"})
    EXPECT_FALSE(DateText::Parse(junk)) << junk;
  for (const char* junk : {"", "00:60:00", "1.24:00:00", "5 minutes", "00:05:00."})
    EXPECT_FALSE(DateText::ParseSpan(junk)) << junk;
  EXPECT_EQ(DateText::ParseIso("2024-03-05T00:00:00Z"), At(2024, 3, 5));
  EXPECT_FALSE(DateText::ParseIso("2024-03-05 00:00:00"));
}

}  // namespace
