#include "kit/res_mgr.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/world.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

class ResMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.MakeCurrent();
    res = eng::GameObject::Create("ResMgr")->AddComponent<ResMgr>();
  }
  eng::World world;
  ResMgr* res = nullptr;
};

// The names the tool cards, the guide and the progress bar ask for are in the packed atlases.
TEST_F(ResMgrTest, TheAtlasesInUseHoldTheSpritesTheGameAsksFor) {
  const std::pair<const char*, const char*> wanted[] = {
      {"GuideImage", "YanYing"}, {"GuideImage", "KouHong"},   {"ToolIcon", "YanYing"},     {"ToolIcon", "KouHong"},
      {"ToolIcon", "TouFa"},     {"ToolIcon", "TouShi"},      {"ToolIcon", "ErHuan"},      {"ToolIcon", "XiangLian"},
      {"ToolIcon", "YiFu"},      {"icon_juese_03", "toufa0"}, {"icon_juese_03", "erhuan3"}};
  LogCapture log;
  for (auto [atlas, name] : wanted) {
    eng::SpritePtr sprite = res->LoadSprite(atlas, name);
    ASSERT_NE(sprite, nullptr) << atlas << " / " << name;
    EXPECT_EQ(sprite->Name(), name);
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResMgrTest, AMissingSpriteOrAtlasGivesNothingAndSaysWhich) {
  struct Case {
    const char* atlas;
    const char* sprite;
    const char* named;
  };
  const Case cases[] = {
      {"ToolIcon", "NoSuchIcon", "NoSuchIcon"},
      {"NoSuchAtlas", "YanYing", "SpriteAtlas/NoSuchAtlas"},
      {"../SpriteAtlas/ToolIcon", "YanYing", "../SpriteAtlas/ToolIcon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atlas);
    LogCapture log;
    EXPECT_EQ(res->LoadSprite(c.atlas, c.sprite), nullptr);
    bool named = false;
    for (const auto& [level, line] : log.lines) named = named || line.find(c.named) != std::string::npos;
    EXPECT_TRUE(named);
  }
}

TEST_F(ResMgrTest, MaterialTemplatesHaveTheirShaderKinds) {
  EXPECT_EQ(res->spriteMask.Kind(), eng::ShaderKind::MaskReveal);
  EXPECT_EQ(res->brushMat.Kind(), eng::ShaderKind::Brush);
  EXPECT_EQ(res->DefaultMat.Kind(), eng::ShaderKind::Sprite);
}

}  // namespace
}  // namespace parlor
