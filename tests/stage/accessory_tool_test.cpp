#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "game_stage_fixture.h"
#include "platform/services/pref_store.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "stage/zhuang_shi_tool.h"

namespace parlor {
namespace {

// An empty layer reference counts as not shown.
bool On(const LayerRef& layer) { return layer.Get() && layer->gameObject()->ActiveSelf(); }

class AccessoryToolTest : public GameStageTest {
 protected:
  void SetUp() override {
    GameStageTest::SetUp();
    auto desc = CharacterDescModel::LoadPacked();
    ASSERT_TRUE(desc.Ok()) << desc.Message();
    stage->charDescModel = std::move(desc.value);
    prefsPath = std::filesystem::temp_directory_path() / ("accessory_prefs_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(prefsPath);
    ASSERT_TRUE(eng::PrefStore::Main().Open(prefsPath.string()));
  }
  void TearDown() override {
    eng::PrefStore::Main().Close();
    std::filesystem::remove(prefsPath);
    GameStageTest::TearDown();
  }
  ZhuangShiTool* Step(const std::string& name) {
    auto steps = *stage->charDescModel.steps;
    LevelRun::Main().SetStep(static_cast<int>(std::find(steps.begin(), steps.end(), name) - steps.begin()));
    stage->StartGame();
    eng::GameObject* parent = stage->toolParent.Get();
    auto* tool = parent->Child(parent->ChildCount() - 1)->GetComponent<ZhuangShiTool>();
    EXPECT_NE(tool, nullptr) << name;
    return tool;
  }
  int Saved(const std::string& suffix) { return eng::PrefStore::Main().GetInt("juese_03" + suffix, -99); }

  std::filesystem::path prefsPath;
};

TEST_F(AccessoryToolTest, CardsPutOnSwapAndTakeOffTheirCategoryOnly) {
  struct Case {
    const char* step;
    // A pointer to member, so one loop can run over all five categories.
    LayerList TargetLayer::*layers;
    const char* suffix;
  };
  const Case cases[] = {{"TouFa", &TargetLayer::toufa, "_toufa_"},
                        {"TouShi", &TargetLayer::toushi, "_toushi_"},
                        {"ErHuan", &TargetLayer::erhuan, "_erhuan_"},
                        {"XiangLian", &TargetLayer::xianglian, "_xianglian_"},
                        {"YiFu", &TargetLayer::yifu, "_yifu_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ZhuangShiTool* tool = Step(c.step);
    ASSERT_NE(tool, nullptr);
    const LayerList& layers = stage->globalLayer.*(c.layers);
    ASSERT_GE(layers.size(), 2u);
    EXPECT_EQ(tool->toolNames.size(), layers.size());
    // Card 0 goes on and saves 0, card 1 replaces it and saves 1, and a second tap on card 1 takes
    // it off and saves -1.
    tool->OnSelectCallback(0);
    EXPECT_TRUE(On(layers[0]));
    EXPECT_EQ(Saved(c.suffix), 0);
    tool->OnSelectCallback(1);
    EXPECT_FALSE(On(layers[0]));
    EXPECT_TRUE(On(layers[1]));
    EXPECT_EQ(Saved(c.suffix), 1);
    tool->OnSelectCallback(1);
    for (const LayerRef& layer : layers) EXPECT_FALSE(On(layer));
    EXPECT_EQ(Saved(c.suffix), -1);
  }
}

TEST_F(AccessoryToolTest, HairAndClothesGiveWayToTheOwnLayerAndLeaveEachOtherAlone) {
  const TargetLayer& l = stage->globalLayer;
  // Both own layers start out shown, so hiding the wrong one would be noticed.
  SetShown(l.toufaoriginal, true);
  SetShown(l.yifuoriginal, true);
  ZhuangShiTool* hair = Step("TouFa");
  hair->OnSelectCallback(2);
  EXPECT_FALSE(On(l.toufaoriginal));
  EXPECT_TRUE(On(l.yifuoriginal));
  ZhuangShiTool* clothes = Step("YiFu");
  clothes->OnSelectCallback(0);
  EXPECT_FALSE(On(l.yifuoriginal));
  EXPECT_TRUE(On(l.toufa[2]));
  // The second tap on the same card takes the clothes off and brings the own layer back, while
  // hair 2 stays on.
  clothes->OnSelectCallback(0);
  EXPECT_TRUE(On(l.yifuoriginal));
  EXPECT_TRUE(On(l.toufa[2]));
  // Back at the hair step a new tool reads the worn hair from the layers: the tap takes it off.
  ZhuangShiTool* hairAgain = Step("TouFa");
  hairAgain->OnSelectCallback(2);
  EXPECT_TRUE(On(l.toufaoriginal));
  EXPECT_FALSE(On(l.toufa[2]));
  EXPECT_EQ(Saved("_toufa_"), -1);
}

TEST_F(AccessoryToolTest, AnIndexPastTheListOrAStepOutsideTheTableChangesNothing) {
  const TargetLayer& l = stage->globalLayer;
  SetShown(l.toufaoriginal, true);
  ZhuangShiTool* hair = Step("TouFa");
  hair->OnSelectCallback(static_cast<int>(l.toufa.size()));
  EXPECT_TRUE(On(l.toufaoriginal));
  EXPECT_EQ(Saved("_toufa_"), -99);
  EXPECT_EQ(ZhuangShiTool::CategoryOf("Nope"), nullptr);
  EXPECT_EQ(Progress::AccessoryKey("juese_03", ZhuangShiTool::CategoryOf("XiangLian")->prefix), "juese_03_xianglian_");
}

}  // namespace
}  // namespace parlor
