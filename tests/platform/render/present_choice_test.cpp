#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/present_choice.h"
#include "support/scratch_folder.h"

using namespace eng;

// GL only where a GPU can run it, unless the player says otherwise.
TEST(PresentChoiceTest, GlOnlyWithARenderNodeOrWhenAskedFor) {
  using Mode = PresentChoice::Mode;
  struct Case {
    const char* option;
    bool renderNode;
    Mode chosen;
  } cases[] = {
      {"auto", true, Mode::Gl}, {"auto", false, Mode::Surface},   {"gl", false, Mode::Gl},
      {"gl", true, Mode::Gl},   {"surface", true, Mode::Surface}, {"surface", false, Mode::Surface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << (c.renderNode ? " with" : " without") << " a render node");
    const std::optional<Mode> asked = PresentChoice::Parse(c.option);
    ASSERT_TRUE(asked);
    EXPECT_STREQ(PresentChoice::NameOf(*asked), c.option);
    const PresentChoice::Chosen chosen = PresentChoice::Choose(*asked, c.renderNode);
    EXPECT_EQ(chosen.mode, c.chosen);
    EXPECT_FALSE(chosen.why.empty());
  }
  EXPECT_FALSE(PresentChoice::Parse("vulkan"));
}

// A render node is a renderD* entry; a card alone (display only) or no folder at all is none.
TEST(PresentChoiceTest, RenderNodesAreFoundByName) {
  ScratchFolder dri;
  std::ofstream(dri / "card0").put('\n');
  EXPECT_FALSE(PresentChoice::HasRenderNode(dri.Path().string()));
  std::ofstream(dri / "renderD128").put('\n');
  EXPECT_TRUE(PresentChoice::HasRenderNode(dri.Path().string()));
  EXPECT_FALSE(PresentChoice::HasRenderNode(dri / "missing"));
}
