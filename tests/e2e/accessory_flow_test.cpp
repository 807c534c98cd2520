// The accessory steps as a player meets them: the real game run headless through the scripts in
// tests/e2e/scripts, its choices and unlocks read back from the preference file it kept, and the
// interstitial of a step the level lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class AccessoryFlowTest : public ::testing::Test {
 protected:
  void SetLevel(int level) {
    fs::create_directories(data);
    ASSERT_TRUE(eng::PrefStore::Main().Open((data / "prefs.db").string()));
    eng::PrefStore::Main().SetInt("CurLevelIndex", level);
    eng::PrefStore::Main().Close();
  }
  int Pref(const std::string& key) {
    EXPECT_TRUE(eng::PrefStore::Main().Open((data / "prefs.db").string()));
    const int value = eng::PrefStore::Main().GetInt(key, kAbsent);
    eng::PrefStore::Main().Close();
    return value;
  }
  // Plays tests/e2e/scripts/<name>.txt, its screenshots going to shots/.
  ParlorRun Play(const std::string& name, const std::string& adsMode) {
    std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    EXPECT_FALSE(script.empty()) << name;
    fs::create_directories(shots);
    for (size_t at = script.find("SHOTS"); at != std::string::npos; at = script.find("SHOTS", at))
      script.replace(at, 5, shots.string());
    std::ofstream(dir / "play.txt") << script;
    return RunParlor("--headless --data-dir " + data.string() + " --script " + (dir / "play.txt").string() +
                     " --event-log " + (dir / "events.log").string() + " --ads " + adsMode);
  }
  int Count(const std::string& text) {
    std::ifstream in(dir / "events.log");
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.find(text) != std::string::npos;
    return count;
  }

  static constexpr int kAbsent = -99;
  ScratchFolder scratch;
  const fs::path dir = scratch.Path();
  const fs::path data = dir / "data";
  const fs::path shots = dir / "shots";
};

TEST_F(AccessoryFlowTest, FiveStepsDressHerAndOnlyUnlocksOutliveTheLevel) {
  SetLevel(4);
  ParlorRun run = Play("accessory_level4", "none");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  struct Saved {
    const char* key;
    int index;
  };
  for (const Saved s : {Saved{"juese_03_toufa_", 2}, Saved{"juese_03_toushi_", 0}, Saved{"juese_03_erhuan_", 1},
                        Saved{"juese_03_xianglian_", 2}, Saved{"juese_03_yifu_", 3}})
    EXPECT_EQ(Pref(s.key), s.index) << s.key;
  EXPECT_EQ(Pref("HistoryUnLockState_toufa4"), kAbsent) << "no video was watched";
  EXPECT_EQ(Pref("CurLevelIndex"), 5);
  for (const char* shot : {"hair", "headwear", "earrings", "necklace", "clothes", "finish"})
    EXPECT_TRUE(fs::exists(shots / (std::string(shot) + ".png"))) << shot;

  // The next accessory level starts afresh, and a watched video unlocks a card.
  run = Play("accessory_unlock_level5", "fill");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Pref("HistoryUnLockState_xianglian3"), 1);
  EXPECT_EQ(Pref("juese_03_xianglian_"), 3);
  EXPECT_EQ(Pref("juese_03_toufa_"), kAbsent) << "the last level's choices are forgotten as the accessories start";
  EXPECT_EQ(Count("\"ad_show2\""), 1);

  // A later run, with no ads at all, still finds that card unlocked.
  SetLevel(7);
  run = Play("accessory_level7", "none");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Pref("juese_03_xianglian_"), 3);
}

TEST_F(AccessoryFlowTest, AnInterstitialComesAtTheListedStepOnceTheIntervalAllows) {
  SetLevel(4);
  const ParlorRun run = Play("interstitial_level4", "fill");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count("\"showInterstitial\""), 2);
  EXPECT_TRUE(fs::exists(shots / "interstitial.png"));
}

}  // namespace
