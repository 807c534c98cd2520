/*
 * Runs small scenes through a tick and a headless render, then compares single canvas pixels with
 * colours worked out by hand. The fixture supplies the world, a camera with a black background and
 * the renderer, and its Frame method does the tick, the drawing and the read-back in that order.
 * The sums rest on one scale: a world unit is 128 canvas pixels and the world origin lands on
 * canvas point (720, 1280) until the camera moves. The collider and skeleton tests need no picture
 * and read component state directly.
 */
#include <gtest/gtest.h>

#include "platform/host/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/world2d/box_collider_2d.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/line_renderer.h"
#include "platform/world2d/skeleton_animation.h"
#include "platform/world2d/sprite_renderer.h"

using namespace eng;

namespace {

// The world is made current before the first GameObject::Create, which is given no world to put
// the object in. The camera pointer is a plain one, while the renderer is owned here and destroyed
// before the world, in reverse order of declaration.
class WorldFixture : public testing::Test {
 protected:
  WorldFixture() {
    world.MakeCurrent();
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetBackground(Color::Black());
    renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  }
  // Each call also moves the world's time on by a sixtieth of a second, so two shots are never of
  // the same moment.
  Image Frame() {
    world.Tick(1 / 60.f);
    SceneRenderer::Render(world, *renderer, nullptr);
    return renderer->ReadCanvas();
  }
  // A sprite of two columns, left red and right blue, 100 x 100 texture pixels (one world unit).
  SpriteRenderer* TwoColour(const char* name) {
    Image img(100, 100, {255, 0, 0, 255});
    img.Fill({50, 0, 50, 100}, {0, 0, 255, 255});
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(std::move(img)), name);
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    return r;
  }

  World world;
  Camera* camera = nullptr;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace

TEST_F(WorldFixture, CameraMapsOneUnitTo128CanvasPixels) {
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 128);
  // The point is 128 pixels right of the centre and 256 below it: 128 / 128 = 1 and -256 / 128 =
  // -2.
  Vec3 w = camera->ScreenToWorldPoint({720 + 128, 1280 - 256});
  EXPECT_FLOAT_EQ(w.x, 1);
  EXPECT_FLOAT_EQ(w.y, -2);
  camera->gameObject()->SetPosition({3, 1, -10});
  // With the camera at (3, 1), the point (3, 2) is straight above it by one unit, hence the centre
  // column and 128 pixels up.
  Vec2 s = camera->WorldToScreenPoint({3, 2, 0});
  EXPECT_FLOAT_EQ(s.x, 720);
  EXPECT_FLOAT_EQ(s.y, 1280 + 128);
  EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(WorldFixture, SpriteIsTintedMirroredByNegativeScaleAndSortedByOrder) {
  SpriteRenderer* a = TwoColour("A");
  a->SetColor({1, 1, 1, 0.5f});
  Image shot = Frame();
  // Centre (720, 1280), 128 px wide: left half red at half strength over black.
  EXPECT_EQ(shot.At(680, 1280), (Rgba8{128, 0, 0, 255}));
  EXPECT_EQ(shot.At(760, 1280), (Rgba8{0, 0, 128, 255}));
  a->SetColor(Color::White());
  // The sprite covers columns 656 to 784, so 680 and 760 lie in opposite halves and swap colours
  // when it is mirrored.
  a->gameObject()->SetLocalScale({-1, 1, 1});
  shot = Frame();
  EXPECT_EQ(shot.At(680, 1280), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(shot.At(760, 1280), (Rgba8{255, 0, 0, 255}));
  // A later object draws on top unless its sorting order is lower.
  SpriteRenderer* b = TwoColour("B");
  // B is not mirrored and shows red on the left where the mirrored A shows blue, so this one pixel
  // tells which sprite is on top.
  EXPECT_EQ(Frame().At(680, 1280), (Rgba8{255, 0, 0, 255}));
  b->SetSortingOrder(-1);
  EXPECT_EQ(Frame().At(680, 1280), (Rgba8{0, 0, 255, 255}));
}

TEST_F(WorldFixture, MaskedSpriteShowsOnlyWhereTheMaskIsPaintedAndUploadsJustTheChange) {
  SpriteRenderer* layer = TwoColour("Layer");
  // The mask is coarser than the sprite: one mask pixel covers 4 x 4 of its 100 x 100 texture
  // pixels. While it is still empty the sprite does not show at all.
  auto mask = Texture::Create(25, 25);
  auto material = std::make_shared<Material>(ShaderKind::MaskReveal);
  material->SetTexture("_MaskTex", mask);
  layer->SetMaterial(material);
  EXPECT_EQ(Frame().At(680, 1280), (Rgba8{0, 0, 0, 255}));
  // Read after the first frame, so the full upload of the sprite is not counted in the difference.
  size_t before = renderer->UploadedBytes();
  mask->MutablePixels().Fill({0, 0, 12, 25}, {255, 255, 255, 255});  // the left half of the mask
  // The pixels are written directly, and this call then reports which rectangle of the mask
  // changed.
  mask->MarkChanged({0, 0, 12, 25});
  Image shot = Frame();
  EXPECT_EQ(shot.At(680, 1280), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(shot.At(760, 1280), (Rgba8{0, 0, 0, 255}));
  // Only the rows and columns under the changed mask pixels went up again, not the whole 100 x 100.
  EXPECT_LT(renderer->UploadedBytes() - before, 100u * 100u * 4u * 6 / 10);
}

TEST_F(WorldFixture, PlaceholderIsAVisibleChecker) {
  auto* r = GameObject::Create("Missing")->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Placeholder("Missing/Picture"));
  Image shot = Frame();
  // The two points are ten pixels apart on one row and must fall in differently coloured squares;
  // the test does not care which of them is magenta.
  Rgba8 p = shot.At(720 - 14, 1280 - 14), q = shot.At(716, 1280 - 14);
  EXPECT_NE(p, q);
  EXPECT_TRUE(p == (Rgba8{255, 0, 255, 255}) || q == (Rgba8{255, 0, 255, 255}));
}

TEST_F(WorldFixture, DashedLineSplitsIntoDashesAcrossCornersAndDraws) {
  auto* line = GameObject::Create("Outline")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0}, {1, 0}, {1, 1}});
  line->SetDashes(0.3f, 0.2f);
  auto segs = line->Segments();
  // 0-0.3, 0.5-0.8, then 1.0 is a corner: 1.0-1.3 runs on up the second side (0..0.3), 0.5..0.8, ...
  ASSERT_GE(segs.size(), 4u);
  // A dash and its gap repeat every 0.5 units, measured along the whole line. The corner at 1.0 is
  // exactly two repeats in, so the third dash starts there.
  EXPECT_NEAR(segs[1].first.x, 0.5f, 1e-5);
  EXPECT_NEAR(segs[2].first.y, 0.0f, 1e-5);
  EXPECT_NEAR(segs[2].second.y, 0.3f, 1e-5);
  line->SetWidth(0.1f);
  line->SetColor({0, 1, 0, 1});
  Image shot = Frame();
  EXPECT_EQ(shot.At(720 + 19, 1280), (Rgba8{0, 255, 0, 255}));  // 0.15 units along the first dash
  EXPECT_EQ(shot.At(720 + 51, 1280), (Rgba8{0, 0, 0, 255}));    // 0.4 units: in the gap
}

TEST_F(WorldFixture, BoxColliderUsesSizeOffsetAndScale) {
  GameObject* o = GameObject::Create("Card");
  o->SetPosition({2, 0, 0});
  o->SetLocalScale({2, 2, 1});
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({1, 0.5f});
  box->SetOffset({0.5f, 0});
  // The offset is scaled as well: the centre is 2 + 0.5 x 2 = 3 and the size 2 x 1, so the box
  // spans x 2 to 4 and y -0.5 to 0.5.
  EXPECT_TRUE(box->OverlapPoint({3, 0.4f}));
  EXPECT_FALSE(box->OverlapPoint({1.9f, 0}));
  EXPECT_EQ(box->WorldBounds(), (Rect{2, -0.5f, 2, 1}));
}

TEST_F(WorldFixture, SkeletonAnimationPlaysKeysOnceOrLoopingWithTimeScale) {
  GameObject* tool = GameObject::Create("Tool");
  GameObject* cap = GameObject::Create("Cap", tool);
  auto* anim = tool->AddComponent<SkeletonAnimation>();
  std::string error;
  ASSERT_TRUE(anim->Load(R"({"animations": {"open": {"duration": 1, "loop": false, "tracks": {
      "Cap": [{"t": 0, "x": 0, "rot": 0}, {"t": 1, "x": 2, "rot": 90}]}}}})",
                         "Tool/Test", error))
      << error;
  std::vector<std::string> done;
  anim->OnComplete().AddListener([&](const std::string& n) { done.push_back(n); });
  EXPECT_FALSE(anim->SetAnimation(0, "close", false));
  ASSERT_TRUE(anim->SetAnimation(0, "open", false));
  // Half a second is halfway between the two keys, giving x 1 and 45 degrees. The tolerances are a
  // little wider than one frame of movement, 0.033 units and 1.5 degrees.
  for (int i = 0; i < 30; ++i) world.Tick(1 / 60.f);
  EXPECT_NEAR(cap->LocalPosition().x, 1.0f, 0.05f);
  EXPECT_NEAR(cap->LocalRotation(), 45, 2.5f);
  // This runs to 1.5 seconds, past the end: the last key holds and completion is reported once.
  for (int i = 0; i < 60; ++i) world.Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(cap->LocalPosition().x, 2);
  EXPECT_EQ(done, (std::vector<std::string>{"open"}));
  anim->SetTimeScale(2);
  anim->SetAnimation(0, "open", true);
  for (int i = 0; i < 75; ++i) world.Tick(1 / 60.f);  // 1.25 s at double speed: 2.5 loops
  EXPECT_NEAR(cap->LocalPosition().x, 1.0f, 0.1f);
  // Two finished loops add two reports to the earlier one; the half loop adds none.
  EXPECT_EQ(done.size(), 3u);
  struct Broken {
    const char* text;
    const char* names;
  };
  for (const Broken& b :
       {Broken{"{\"animations\": 3}", "\"Tool/Broken\" is not an object with \"animations\""},
        Broken{"{\"anim", "\"Tool/Broken\" is not JSON"},
        Broken{R"({"animations": {"open": {"duration": "1", "tracks": {}}}})", "/animations/open/duration"},
        Broken{R"({"animations": {"open": {"tracks": {"Cap": [{"t": 0, "x": "left"}]}}}})",
               "/animations/open/tracks/Cap/0/x: expected a number"}}) {
    EXPECT_FALSE(anim->Load(b.text, "Tool/Broken", error)) << b.text;
    // The message has to name the source and, for a wrong value, the path to it inside the JSON.
    EXPECT_NE(error.find(b.names), std::string::npos) << error;
  }
  EXPECT_TRUE(anim->HasAnimation("open")) << "a broken text leaves the loaded animations";
}
