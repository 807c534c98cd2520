#include <gtest/gtest.h>

#include "stage/character_look.h"
#include "stage/character_scene.h"
#include "stage_fixture.h"

using namespace parlor;

namespace {

class CharacterLookTest : public CharacterTest {
 protected:
  // A failed load is recorded as a failure and a default record is handed back, because gtest's
  // ASSERT macros cannot be used in a function that returns a value.
  LevelConfigData Level(int index) {
    std::string error;
    std::optional<LevelConfigData> level = LoadPackedLevel(index, error);
    EXPECT_TRUE(level) << error;
    return level.value_or(LevelConfigData{});
  }
  void Dress(int levelIndex, CharacterLook look) {
    const LevelConfigData level = Level(levelIndex);
    // ASSERT leaves Dress only, not the calling test, so after a failure here the caller goes on
    // with the look unapplied.
    ASSERT_TRUE(layers.InitLayerShowState(level));
    look.Apply(layers, level);
  }
  // The list must hold at least three entries, read as red, green and blue; indexing a vector does
  // not check its bounds.
  static eng::Color Bytes(const std::vector<int>& rgb) {
    return eng::Color::FromBytes(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
  }
};

TEST(CharacterLookNames, ReadsLooksAndNamesAnUnknownOne) {
  struct Case {
    std::vector<std::string> names;
    bool ok, painted, closed;
  };
  // No names and "bare" give the same plain look, names add up when given together, and one
  // unknown name refuses the whole list even beside a known one.
  for (const Case& c :
       {Case{{}, true, false, false}, Case{{"bare"}, true, false, false}, Case{{"painted"}, true, true, false},
        Case{{"closed", "painted"}, true, true, true}, Case{{"painted", "Shiny"}, false, false, false}}) {
    std::string error;
    std::optional<CharacterLook> look = CharacterLook::FromNames(c.names, error);
    ASSERT_EQ(look.has_value(), c.ok) << testing::PrintToString(c.names);
    if (!look) {
      EXPECT_NE(error.find("\"Shiny\""), std::string::npos) << error;
      // A refused list leaves no look to dereference, so its painted and closed values are not
      // compared.
      continue;
    }
    EXPECT_EQ(look->painted, c.painted);
    EXPECT_EQ(look->closed, c.closed);
  }
}

TEST_F(CharacterLookTest, LevelsPastTheTableAreMadeAndOnesOffTheRoadAreNamed) {
  struct Case {
    int index;
    const char* type;
  };
  // Level 14 is the first made past the table, a blush level; the road ends at 999999.
  for (const Case& c :
       {Case{13, "KouHong"}, Case{14, "SaiHong"}, Case{999999, "KouHong"}, Case{-1, nullptr}, Case{1000000, nullptr}}) {
    SCOPED_TRACE(c.index);
    std::string error;
    const std::optional<LevelConfigData> level = LoadPackedLevel(c.index, error);
    ASSERT_EQ(level.has_value(), c.type != nullptr) << error;
    if (level) {
      EXPECT_EQ(level->LevelIndex, c.index);
      EXPECT_EQ(level->Type, c.type);
      continue;
    }
    EXPECT_NE(error.find("no level " + std::to_string(c.index)), std::string::npos) << error;
    EXPECT_NE(error.find("levels 0 to 999999"), std::string::npos) << error;
  }
}

// Level 0 paints the eyes and wears a preset lipstick; painted, the lipstick gives way to the paint.
TEST_F(CharacterLookTest, PaintedShowsEveryOpenEyePaintLayerTintedAsTheToolsLeaveThem) {
  const LevelConfigData level = Level(0);
  ASSERT_EQ(level.Type, "YanYing");
  Dress(0, {.painted = true});
  const eng::Color mixed = Bytes(level.TargetColor), shading = Bytes(level.YinYingColor);

  for (const LayerRef* shown :
       {&layers.kouhongBeiJing, &layers.kouhongYinYing, &layers.kouhongGaoGuang, &layers.zhengdayanyingDiSeRight,
        &layers.zhengdayanyingYinYingSeRight, &layers.zhengdayanyingZhuGuangRight, &layers.zhengdayanyingLiangPianRight,
        &layers.zhengdayanyingDiSeLeft, &layers.zhengdayanyingYinYingSeLeft, &layers.zhengdayanyingZhuGuangLeft,
        &layers.zhengdayanyingLiangPianLeft, &layers.saihongBeiJing})
    EXPECT_TRUE(Shown(*shown)) << (*shown)->gameObject()->Name();
  EXPECT_FALSE(Shown(layers.zuiba));
  EXPECT_FALSE(Shown(layers.saihong)) << "the printed blush gives way to the painted cheeks";
  EXPECT_FALSE(Shown(layers.biyanyingDiSeRight));
  EXPECT_FALSE(Shown(layers.biyanRight));
  EXPECT_EQ(Visible().count("kouhong_" + std::to_string(level.OriginKouHong)), 0u);

  EXPECT_EQ(layers.kouhongBeiJing->GetColor(), mixed);
  EXPECT_EQ(layers.kouhongYinYing->GetColor(), shading);
  EXPECT_EQ(layers.kouhongGaoGuang->GetColor(), eng::Color::White());
  EXPECT_EQ(layers.saihongBeiJing->GetColor(), mixed);
  for (const LayerRef* base : {&layers.zhengdayanyingDiSeRight, &layers.zhengdayanyingDiSeLeft,
                               &layers.biyanyingDiSeRight, &layers.biyanyingDiSeLeft})
    EXPECT_EQ((*base)->GetColor(), shading) << (*base)->gameObject()->Name();
  for (const LayerRef* shadow : {&layers.zhengdayanyingYinYingSeRight, &layers.zhengdayanyingYinYingSeLeft,
                                 &layers.biyanyingYinYingSeRight, &layers.biyanyingYinYingSeLeft})
    EXPECT_EQ((*shadow)->GetColor(), mixed) << (*shadow)->gameObject()->Name();
  for (const LayerRef* own : {&layers.zhengdayanyingZhuGuangRight, &layers.zhengdayanyingLiangPianLeft})
    EXPECT_EQ((*own)->GetColor(), eng::Color::White());
}

// Level 1 paints the lips and wears a preset eyeshadow, which gives way to the paint too.
TEST_F(CharacterLookTest, PaintedLipstickLevelHidesThePresetEyeshadow) {
  const LevelConfigData level = Level(1);
  ASSERT_EQ(level.Type, "KouHong");
  const std::string preset = "yanying_" + std::to_string(level.OriginYanYing) + "_Right";
  Dress(1, {});
  // The plain look has to show the preset first; a count of 0 after painting would otherwise also
  // pass for a name that matches no layer.
  ASSERT_EQ(Visible().count(preset), 1u);
  Dress(1, {.painted = true});
  EXPECT_EQ(Visible().count(preset), 0u);
  EXPECT_TRUE(Shown(layers.zhengdayanyingDiSeRight));
}

TEST_F(CharacterLookTest, ClosedEyesSwapTheOpenEyeForTheClosedOne) {
  Dress(0, {.closed = true});
  for (const LayerRef* shown : {&layers.biyanRight, &layers.biyanLeft, &layers.xiajmRight, &layers.xiajmLeft})
    EXPECT_TRUE(Shown(*shown)) << (*shown)->gameObject()->Name();
  // The last entry is a paint layer: closing the eyes alone adds no paint, so it appears only once
  // painted is set as well.
  for (const LayerRef* hidden :
       {&layers.shuangyanpiRight, &layers.shuangyanpiLeft, &layers.zhengdayanxianRight, &layers.zhengdayanxianLeft,
        &layers.shangzhengdajmRight, &layers.shangzhengdajmLeft, &layers.yanpiRight, &layers.biyanyingDiSeRight})
    EXPECT_FALSE(Shown(*hidden)) << (*hidden)->gameObject()->Name();

  // With both flags the eye paint moves to the closed-eye layers, while the lip paint does not
  // depend on the eyes.
  Dress(0, {.painted = true, .closed = true});
  EXPECT_TRUE(Shown(layers.biyanyingDiSeRight));
  EXPECT_TRUE(Shown(layers.biyanyingLiangPianLeft));
  EXPECT_FALSE(Shown(layers.zhengdayanyingDiSeRight));
  EXPECT_TRUE(Shown(layers.kouhongBeiJing));
}

}  // namespace
