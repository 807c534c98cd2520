#include <gtest/gtest.h>

#include <chrono>

#include "data/config_mgr.h"
#include "data/date_text.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"
#include "play/progress.h"
#include "support/scratch_folder.h"

using namespace parlor;
using namespace std::chrono;

namespace {

sys_seconds At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// A progress file as the game has always written it, key by key in its stored form, is read back whole
// after the store is closed and opened again.
TEST(StoredProgress, AFileWrittenUnderTheGamesKeysReadsBackThroughProgress) {
  ScratchFolder folder;
  for (int i = 0; i < 10; ++i) ConfigMgr::Ins().levelConfigDatas[i].LevelIndex = i;
  {
    eng::PrefStore written;
    ASSERT_TRUE(written.Open(folder / "prefs.db"));
    written.SetInt("CurLevelIndex", 7);
    written.SetInt("TotalRewardNum", 3);
    written.SetInt("TotalInterstitialNum", 4);
    written.SetInt("TotalCompleteLevelNum", 12);
    written.SetString("FirstLaunchDate", "03/01/2024 08:15:00");
    written.SetString("AllLoginDateTimes", R"(["2024-03-01T00:00:00+08:00","2024-03-02T00:00:00+08:00"])");
    written.SetString("FirstEnter", "true");
    written.SetString("CurTaskStartTime", "03/05/2024 10:00:00");
    written.SetString("CurTaskTotalOfflineTime", "00:05:00");
    written.SetString("LastQuitGameTime", "03/05/2024 10:02:00");
    written.SetInt("SoundOn", 0);
    written.SetInt("MusicOn", 1);
    written.SetInt("VibrateOn", 0);
    written.SetInt("ColorBlindAid", 1);
    written.SetInt("LargeText", 1);
    written.SetInt("ReduceMotion", 1);
    written.SetInt("KouHong", 1);
    written.SetInt("juese_03_finished", 1);
    written.SetInt("juese_03_yanyingfinish_", 1);
    written.SetInt("juese_03_shuangyanpifinish_", 0);
    written.SetInt("HistoryUnLockState_toufa3", 1);
    written.SetInt("juese_03_toufa_", 2);
    written.SetInt("juese_03_xianglian_", -1);
    written.SetInt("juese_03_yifu_", 4);
    written.SetInt("verifyTime", 2);
    written.SetString("verifyDate", "03/04/2024 21:30:00");
    written.SetInt("Adult", 0);
    written.Save();
    written.Close();
  }
  eng::PrefStore reopened;
  ASSERT_TRUE(reopened.Open(folder / "prefs.db"));
  Progress progress(reopened);
  EXPECT_EQ(progress.CurLevelIndex(), 7);
  EXPECT_EQ(progress.TotalRewardNum(), 3);
  EXPECT_EQ(progress.TotalInterstitialNum(), 4);
  EXPECT_EQ(progress.TotalCompleteLevelNum(), 12);
  EXPECT_EQ(progress.FirstLaunchDateTime(), At(2024, 3, 1, 8, 15));
  EXPECT_EQ(progress.GetAllLoginDates(), (std::vector<sys_seconds>{At(2024, 3, 1), At(2024, 3, 2)}));
  EXPECT_TRUE(progress.HasEnteredBefore());
  EXPECT_EQ(progress.CurTaskStartTime(), At(2024, 3, 5, 10, 0));
  EXPECT_EQ(progress.CurTaskTotalOfflineTime(), minutes(5));
  EXPECT_EQ(progress.LastQuitGameTime(), At(2024, 3, 5, 10, 2));
  EXPECT_FALSE(progress.SoundOn());
  EXPECT_TRUE(progress.MusicOn());
  EXPECT_FALSE(progress.VibrateOn());
  EXPECT_TRUE(progress.ColorBlindAid());
  EXPECT_TRUE(progress.LargeText());
  EXPECT_TRUE(progress.ReduceMotion());
  EXPECT_TRUE(progress.GuideSeen("KouHong"));
  EXPECT_FALSE(progress.GuideSeen("YanYing"));
  EXPECT_TRUE(progress.StepFinished("juese_03", "_yanyingfinish_"));
  EXPECT_FALSE(progress.StepFinished("juese_03", "_shuangyanpifinish_"));
  EXPECT_FALSE(progress.StepFinished("juese_03", "_yanxianfinish_"));
  EXPECT_EQ(progress.HistoryUnlockState("toufa3"), 1);
  EXPECT_EQ(progress.HistoryUnlockState("toufa4"), 0);
  EXPECT_EQ(progress.AccessoryChoice("juese_03", "toufa"), 2);
  EXPECT_EQ(progress.AccessoryChoice("juese_03", "xianglian"), -1);
  EXPECT_EQ(progress.AccessoryChoice("juese_03", "erhuan"), -1) << "never chosen";
  EXPECT_EQ(progress.VerifyTime(), 2);
  EXPECT_EQ(DateText::Parse(progress.VerifyDateText()), At(2024, 3, 4, 21, 30));
  EXPECT_EQ(progress.Adult(), 0);

  // What Progress writes lands under the same keys in the same forms.
  progress.ForgetAccessoryChoices("juese_03", {"yifu", "toufa", "toushi", "xianglian", "erhuan"});
  EXPECT_FALSE(reopened.HasKey("juese_03_yifu_"));
  EXPECT_FALSE(reopened.HasKey("juese_03_toufa_"));
  progress.SetCharacterFinished("juese_04");
  progress.SetStepFinished("juese_03", "_yanxianfinish_", true);
  progress.SetVerifyDate(At(2024, 3, 6, 7, 0, 5));
  progress.SetSoundOn(true);
  EXPECT_EQ(reopened.GetInt("juese_04_finished"), 1);
  EXPECT_EQ(reopened.GetInt("juese_03_yanxianfinish_"), 1);
  EXPECT_EQ(reopened.GetString("verifyDate"), "03/06/2024 07:00:05");
  EXPECT_EQ(reopened.GetInt("SoundOn"), 1);
  progress.FinishLevel();
  EXPECT_EQ(reopened.GetInt("CurLevelIndex"), 8);
  EXPECT_EQ(reopened.GetInt("TotalCompleteLevelNum"), 13);
  ConfigMgr::Ins().levelConfigDatas.clear();
}

}  // namespace
