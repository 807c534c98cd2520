#include <gtest/gtest.h>

#include "data/config_mgr.h"
#include "data/level_config_data.h"
#include "platform/services/file_system.h"
#include "stage/str_const.h"
#include "stage_fixture.h"
#include "support/log_capture.h"

using parlor::LayerList;
using parlor::LayerRef;
using parlor::LevelConfigData;

namespace {

// Loads the table into the ConfigMgr singleton and returns a copy. A failed load is only recorded
// here, so the caller still has to check that the map is not empty.
std::map<int, LevelConfigData> PackedLevels() {
  std::string fault;
  EXPECT_TRUE(parlor::ConfigMgr::Ins().LoadPackedLevelTable(fault)) << fault;
  return parlor::ConfigMgr::Ins().levelConfigDatas;
}

// Groups whose layer is picked from a list of names by an index in the level; the role table must
// supply both for them.
bool IsLevelChoice(parlor::LayerGroup group) {
  return group == parlor::LayerGroup::Level || group == parlor::LayerGroup::LipstickLevel ||
         group == parlor::LayerGroup::EyeshadowLevel;
}

// The default of 1 is the setting under which the accessory presets are ignored, so tests that are
// not about accessories need not set them.
LevelConfigData Level(std::string type, int openZhuangShi = 1) {
  LevelConfigData level;
  level.Type = std::move(type);
  level.IsOpenZhuangShi = openZhuangShi;
  return level;
}

}  // namespace

TEST_F(CharacterTest, EveryStartRoleResolvesAndEachRoleIsListedOnceWithItsSource) {
  std::set<std::string> roles;
  for (const parlor::LayerRole& role : parlor::TargetLayer::Roles()) {
    EXPECT_TRUE(roles.insert(role.role).second) << role.role << " is listed twice";
    // Two null checks joined by != work as an exclusive or: a role points to a single layer or to
    // a list, never both or neither.
    EXPECT_NE(role.layer == nullptr, role.list == nullptr) << role.role;
    if (role.text) {
      // Roles with a text are read through `role.layer`, so such a role has to be a single layer.
      EXPECT_TRUE(layers.*role.layer) << role.role << " \"" << role.text(layers.Desc()) << "\"";
    }
    if (IsLevelChoice(role.group)) {
      EXPECT_TRUE(role.names && role.index) << role.role;
    }
  }
  ASSERT_TRUE(layers.Desc().mianbu.zhexiablender);
  EXPECT_FALSE(layers.zhexiablender.empty());
  // Both eyes' paint layers are painted on textures of the same size.
  EXPECT_EQ(layers.biyanyingDiSeRight->GetSprite()->Rect().w, layers.biyanyingDiSeLeft->GetSprite()->Rect().w);
  EXPECT_EQ(layers.biyanyingDiSeRight->GetSprite()->Rect().h, layers.biyanyingDiSeLeft->GetSprite()->Rect().h);
}

TEST_F(CharacterTest, EveryAccessoryEntryResolvesAndTheStepsAreTheFiveTools) {
  const auto& d = layers.Desc();
  // Name list and resolved list are held by reference, so a row reads the fixture's own data.
  struct Case {
    const char* name;
    const parlor::DescNameList& names;
    const LayerList& resolved;
    size_t least;
  };
  for (const Case& c : {Case{"toufa", d.toufa, layers.toufa, 5}, Case{"toushi", d.toushi, layers.toushi, 4},
                        Case{"erhuan", d.erhuan, layers.erhuan, 4}, Case{"xianglian", d.xianglian, layers.xianglian, 4},
                        Case{"yifu", d.yifu, layers.yifu, 5}}) {
    ASSERT_TRUE(c.names) << c.name;
    EXPECT_GE(c.resolved.size(), c.least) << c.name;
    // Equal sizes keep the two lists parallel: entry i of the resolved list stands for name i,
    // which the loop below relies on.
    ASSERT_EQ(c.resolved.size(), c.names->size()) << c.name;
    for (size_t i = 0; i < c.resolved.size(); ++i) {
      ASSERT_TRUE(c.resolved[i]) << c.name << "[" << i << "] \"" << (*c.names)[i] << "\"";
      // A layer can be found by name and still carry a placeholder picture, so the picture gets
      // its own check.
      EXPECT_FALSE(c.resolved[i]->GetSprite()->IsPlaceholder()) << c.name << "[" << i << "]";
    }
  }
  ASSERT_TRUE(d.steps);
  EXPECT_EQ(*d.steps,
            (std::vector<std::string>{parlor::StrConst::TouFa, parlor::StrConst::TouShi, parlor::StrConst::ErHuan,
                                      parlor::StrConst::XiangLian, parlor::StrConst::YiFu}));
}

TEST_F(CharacterTest, EveryPackedLevelSetsUpWithEveryChosenLayer) {
  const auto levels = PackedLevels();
  ASSERT_FALSE(levels.empty());
  // The levels run one after another on the same layers, so anything a level fails to undo shows
  // up as a failure in a later one.
  for (const auto& [index, level] : levels) {
    ASSERT_TRUE(layers.InitLayerShowState(level)) << "level " << index;
    for (const parlor::LayerRole& role : parlor::TargetLayer::Roles()) {
      if (role.group == parlor::LayerGroup::Level || role.group == parlor::LayerGroup::ShownAtLevel) {
        EXPECT_TRUE(Shown(layers.*role.layer)) << "level " << index << ": " << role.role;
      }
      if (role.group == parlor::LayerGroup::Paint) {
        EXPECT_FALSE(Shown(layers.*role.layer)) << "level " << index << ": " << role.role;
      }
    }
    // A lipstick level leaves the mouth without a preset and shows both eyeshadow layers; any
    // other type does the reverse.
    const bool lipstick = level.Type == parlor::StrConst::KouHong;
    EXPECT_EQ(Shown(layers.kouhong), !lipstick) << "level " << index;
    EXPECT_EQ(Shown(layers.zhengdayanyingRight) && Shown(layers.zhengdayanyingLeft), lipstick) << "level " << index;
  }
}

TEST_F(CharacterTest, TheLevelKindDecidesWhichPresetIsWorn) {
  LevelConfigData lips = Level(parlor::StrConst::KouHong);
  lips.OriginYanYing = 3;
  // This index is set on purpose although the level is a lipstick one: `kouhong` must stay empty,
  // which shows that the type decides and not the presence of an index.
  lips.OriginKouHong = 2;
  ASSERT_TRUE(layers.InitLayerShowState(lips));
  EXPECT_FALSE(layers.kouhong);
  // The index becomes part of the layer name, so 3 must give the same layer as looking up
  // yanying_3_Right.
  EXPECT_EQ(layers.zhengdayanyingRight, layers.LoadSpriteFromName("yanying_3_Right"));
  EXPECT_TRUE(Shown(layers.zhengdayanyingLeft));

  LevelConfigData eyes = Level(parlor::StrConst::YanYing);
  eyes.OriginKouHong = 2;
  ASSERT_TRUE(layers.InitLayerShowState(eyes));
  EXPECT_FALSE(layers.zhengdayanyingRight || layers.zhengdayanyingLeft);
  EXPECT_EQ(layers.kouhong, layers.LoadSpriteFromName("kouhong_2"));
  EXPECT_TRUE(Shown(layers.kouhong));
  // The eyeshadow of the lipstick level is taken off again.
  EXPECT_EQ(Visible().count("yanying_3_Right"), 0u);
}

TEST_F(CharacterTest, PresetAccessoriesOnlyWithoutAnAccessoryStage) {
  struct Case {
    int open;
    int yifu;
    bool ownClothes;
    const char* worn;
  };
  // The list size is the first index past the end. Like -1, it leaves the character in her own
  // clothes, and setup still succeeds.
  const int count = static_cast<int>(layers.yifu.size());
  for (const Case& c :
       {Case{1, 2, true, ""}, Case{0, 2, false, "yifu_2"}, Case{0, -1, true, ""}, Case{0, count, true, ""}}) {
    LevelConfigData level = Level(parlor::StrConst::YanYing, c.open);
    level.OriginYiFu = c.yifu;
    // With the accessory stage open, the other four presets are set to 1 and must be ignored. With
    // it closed they are -1, so the clothes index alone decides what is worn.
    level.OriginTouFa = c.open ? 1 : -1;
    level.OriginErHuan = level.OriginTouShi = level.OriginXiangLian = c.open ? 1 : -1;
    ASSERT_TRUE(layers.InitLayerShowState(level));
    const auto shown = Visible();
    SCOPED_TRACE("IsOpenZhuangShi " + std::to_string(c.open) + ", OriginYiFu " + std::to_string(c.yifu));
    EXPECT_EQ(Shown(layers.yifuoriginal), c.ownClothes);
    EXPECT_TRUE(Shown(layers.toufaoriginal));
    for (const LayerList* list : {&layers.toufa, &layers.toushi, &layers.erhuan, &layers.xianglian, &layers.yifu})
      for (const LayerRef& accessory : *list)
        EXPECT_EQ(Shown(accessory), accessory->gameObject()->Name() == c.worn) << accessory->gameObject()->Name();
  }
}

TEST_F(CharacterTest, SettingUpAgainGivesTheSameLookAndDropsThePreviousVariants) {
  LevelConfigData first = Level(parlor::StrConst::YanYing, 0);
  first.OriginSaiHong = 2;
  first.OriginTouFa = 3;
  ASSERT_TRUE(layers.InitLayerShowState(first));
  const auto once = Visible();
  ASSERT_TRUE(layers.InitLayerShowState(first));
  EXPECT_EQ(Visible(), once);
  // Hair preset 3 brings its back part along and replaces the character's own hair, which is why
  // toufaoriginal must be gone.
  EXPECT_TRUE(once.count("saihong_2") && once.count("toufa_3") && once.count("toufa_3_back"));
  EXPECT_FALSE(once.count("toufaoriginal"));

  // A tool showed a paint layer and took the eyes' own layers off; the next level starts clean.
  layers.kouhongBeiJing->gameObject()->SetActive(true);
  ASSERT_TRUE(layers.InitLayerShowState(Level(parlor::StrConst::YanYing)));
  const auto next = Visible();
  EXPECT_TRUE(next.count("saihong_0"));
  EXPECT_FALSE(next.count("saihong_2") || next.count("toufa_3") || next.count("kouhongBeiJing"));
  EXPECT_TRUE(next.count("toufaoriginal") && next.count("toufaoriginal_back"));
}

TEST_F(CharacterTest, AnIndexOutsideItsListIsReportedAndSetsUpTheRest) {
  LevelConfigData level = Level(parlor::StrConst::YanYing);
  // One index is past the end and the other below zero. Unlike the clothes preset, -1 is a fault
  // for this one.
  level.OriginSaiHong = 99;
  level.OriginMeiMao = -1;
  LogCapture log;
  EXPECT_FALSE(layers.InitLayerShowState(level));
  // The second call must fail again but log nothing new: two faults over two calls give two
  // errors, not four.
  EXPECT_FALSE(layers.InitLayerShowState(level));
  EXPECT_FALSE(layers.saihong || layers.huameiLeft);
  EXPECT_TRUE(Shown(layers.meitongLeft) && Shown(layers.kouhong));
  EXPECT_EQ(log.Errors().size(), 2u) << "each fault once, however often the level is set up";
}

TEST_F(CharacterTest, LookupsByNameAndPath) {
  EXPECT_TRUE(layers.LoadSpriteFromName("toufa_0/toufa_0_back"));
  EXPECT_FALSE(layers.LoadSpriteFromName("toufa_0_back")) << "only a path reaches a nested layer";
  EXPECT_FALSE(layers.LoadSpriteFromName(""));
  EXPECT_FALSE(layers.LoadSpriteFromName("no_such_layer"));
  // The middle entry is empty, so index 1 lies inside the list and still finds no layer, while
  // index 2 shows that the entry after it is unaffected.
  const parlor::DescNameList names = std::vector<std::string>{"zuiba", "", "fenbing"};
  EXPECT_TRUE(layers.LoadSpriteRenderer(names, 2));
  EXPECT_FALSE(layers.LoadSpriteRenderer(names, 1));
  // A description may lack a whole list; the lookup then gives an empty reference.
  EXPECT_FALSE(layers.LoadSpriteRenderer(std::nullopt, 0));
  EXPECT_TRUE(layers.LoadGameObject("toufa_0"));
}

TEST_F(CharacterTest, ResetEmptiesEveryReference) {
  layers.InitLayerShowState(Level(parlor::StrConst::YanYing));
  layers.ResetAllLayer();
  EXPECT_FALSE(layers.zuiba || layers.saihong || layers.kouhong || layers.biyanyingLiangPianLeft);
  EXPECT_TRUE(layers.toufa.empty() && layers.zhexiablender.empty());
  // The binding stays: resolving again finds the same rig.
  layers.InitTargetLayers();
  EXPECT_TRUE(layers.zuiba);
}
