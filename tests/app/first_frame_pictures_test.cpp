#include <gtest/gtest.h>

#include <string>

#include "app/first_frame_pictures.h"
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
  UiSystem ui{world};
  Camera* camera = nullptr;
  GameObject* shown = nullptr;
  GameObject* hidden = nullptr;
};

}  // namespace

TEST_F(FirstFramePicturesTest, DecodesWhatTheFirstFrameShowsAndNothingElse) {
  FirstFramePictures pictures;
  pictures.Start(world, ui);
  EXPECT_EQ(pictures.Count(), 1u);
  pictures.Finish();
  EXPECT_TRUE(Decoded(shown));
  EXPECT_FALSE(Decoded(hidden));
}

TEST_F(FirstFramePicturesTest, LeavesASceneWaitingForACaptureToItsFirstFrame) {
  camera->RenderOnce(nullptr, nullptr);
  FirstFramePictures pictures;
  pictures.Start(world, ui);
  pictures.Finish();
  EXPECT_TRUE(camera->HasPendingCapture());
  EXPECT_FALSE(Decoded(shown));
}
