/*
 * Checks the work done ahead of the first frame: Start looks through a world and its UI for
 * pictures, and Finish completes their decoding and, given a renderer, hands it their drawn
 * copies. The fixture sets up a camera with one active and one inactive sprite, so a test can tell
 * what was picked from what was left. Two tests pass no renderer and look at decoding alone; the
 * last compares a prepared renderer with an unprepared one, byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/first_frame_pictures.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/sprite_renderer.h"

using namespace eng;
using parlor::FirstFramePictures;

namespace {

TexturePtr Packed(const std::string& picture) {
  std::string error;
  TexturePtr texture =
      Texture::FromPngFile(std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/" + picture + ".png", picture, error);
  EXPECT_TRUE(texture) << error;
  return texture;
}

// A camera over one shown and one hidden picture, both still waiting in their files.
class FirstFramePicturesTest : public testing::Test {
 protected:
  FirstFramePicturesTest() {
    // GameObject::Create is given no world, so this one has to be current before the first object
    // is made.
    world.MakeCurrent();
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    shown = Show("Shown", Packed("juese_03/body"));
    hidden = Show("Hidden", Packed("juese_03/toufa_0"));
    hidden->SetActive(false);
  }
  GameObject* Show(const std::string& name, const TexturePtr& texture) {
    auto* sprite = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::FromTexture(texture));
    return sprite->gameObject();
  }
  static bool Decoded(GameObject* o) { return o->GetComponent<SpriteRenderer>()->GetSprite()->Texture()->IsDecoded(); }

  World world;
  // Declared after `world`, which it refers to, and therefore destroyed before it.
  UiSystem ui{world};
  Camera* camera = nullptr;
  GameObject* shown = nullptr;
  GameObject* hidden = nullptr;
};

}  // namespace

TEST_F(FirstFramePicturesTest, DecodesWhatTheFirstFrameShowsAndNothingElse) {
  FirstFramePictures pictures;
  pictures.Start(world, ui);
  // One of the two sprites counts: the hidden one is left out at Start, not merely skipped at
  // Finish.
  EXPECT_EQ(pictures.Count(), 1u);
  pictures.Finish(nullptr);
  EXPECT_TRUE(Decoded(shown));
  EXPECT_FALSE(Decoded(hidden));
}

TEST_F(FirstFramePicturesTest, LeavesASceneWaitingForACaptureToItsFirstFrame) {
  // Leaves a capture pending on the camera. Neither Start nor Finish may use it up, as the check
  // after them shows.
  camera->RenderOnce(nullptr, nullptr);
  FirstFramePictures pictures;
  pictures.Start(world, ui);
  pictures.Finish(nullptr);
  EXPECT_TRUE(camera->HasPendingCapture());
  EXPECT_FALSE(Decoded(shown));
}

// The renderer that draws the first frame takes the copies made beside the window's opening: it resizes
// nothing itself, and draws what a renderer making its own copies draws.
TEST_F(FirstFramePicturesTest, TheFirstFrameDrawsFromTheCopiesMadeAhead) {
  shown->SetLocalScale({0.6f, 0.6f, 1});
  auto ownCopies = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  SceneRenderer::Render(world, *ownCopies, &ui);
  const Image expected = ownCopies->ReadCanvas();
  // The unprepared renderer must have uploaded something, or the zero expected of the prepared one
  // would prove nothing.
  ASSERT_GT(ownCopies->UploadedBytes(), 0u);

  auto first = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  FirstFramePictures pictures;
  pictures.Start(world, ui);
  pictures.Finish(first.get());
  SceneRenderer::Render(world, *first, &ui);
  const Image drawn = first->ReadCanvas();
  // Read after Finish and Render, so neither step may add to the count.
  EXPECT_EQ(first->UploadedBytes(), 0u);
  ASSERT_EQ(drawn.Width(), expected.Width());
  EXPECT_TRUE(std::equal(drawn.Data(), drawn.Data() + drawn.Pitch() * drawn.Height(), expected.Data()));
}
