#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/worker_pool.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/graphics.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/line_renderer.h"
#include "platform/world2d/sprite_renderer.h"

using namespace eng;

namespace {

// A round picture fading out to its edge: alpha everywhere from 0 to 255.
TexturePtr SoftDisc(int size, Rgba8 colour) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) / (size / 2.f);
      Rgba8 p = colour;
      p.a = Rgba8::ToByte(std::fmin(1.f, std::fmax(0.f, 1.2f - d)));
      img.Set(x, y, p);
    }
  return std::make_shared<Texture>(std::move(img), "disc");
}

// The first pixel where two frames differ, or "" when they are the same.
std::string FirstDifference(const Image& a, const Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  if (std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Pitch()) * a.Height()) == 0) return "";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!(a.At(x, y) == b.At(x, y))) return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

// A scene where something of every kind changes: sprites move, turn, mirror, fade, change order, hide,
// come back, are destroyed and made; a masked layer takes brush stamps; a picture shown at its own size
// is painted on; a dashed line bends; controls fill, move, fade and change their text.
class PartialRedraw : public testing::Test {
 protected:
  PartialRedraw() {
    world.MakeCurrent();
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetBackground({0.2f, 0.3f, 0.4f, 1});
    disc = SoftDisc(96, {230, 120, 160, 255});
    for (int i = 0; i < 10; ++i) {
      auto* s = GameObject::Create("Sprite" + std::to_string(i))->AddComponent<SpriteRenderer>();
      s->SetSprite(Sprite::FromTexture(disc));
      s->gameObject()->SetPosition({-4.f + i * 0.9f, -6.f + i * 1.3f, 0});
      sprites.push_back(s);
    }
    // Two that stay still and overlap, so a change of their order shows.
    sprites[8]->gameObject()->SetPosition(sprites[4]->gameObject()->Position() + Vec3{0.4f, 0.2f, 0});
    mask = Texture::Create(64, 64);
    auto material = std::make_shared<Material>(ShaderKind::MaskReveal);
    material->SetTexture("_MaskTex", mask);
    layer = GameObject::Create("Layer")->AddComponent<SpriteRenderer>();
    layer->SetSprite(Sprite::FromTexture(SoftDisc(256, {90, 200, 120, 255})));
    layer->SetMaterial(material);
    layer->gameObject()->SetPosition({1, 3, 0});
    brush = Texture(Image(8, 8, {255, 255, 255, 255}));
    board = std::make_shared<Texture>(Image(128, 128, {255, 255, 255, 255}), "board");
    auto* straight = GameObject::Create("Board")->AddComponent<SpriteRenderer>();
    straight->SetSprite(Sprite::FromTexture(board));
    // 128 texture pixels at 1.28 units: drawn at its own size.
    straight->gameObject()->SetPosition({-3, 7, 0});
    straight->gameObject()->SetLocalScale({1.28f, 1.28f, 1});
    // An opaque picture that pulses, with the discs passing under it.
    Image tile(40, 40, {250, 240, 200, 255});
    tile.Fill({0, 0, 20, 40}, {120, 200, 250, 255});
    pulse = GameObject::Create("Pulse")->AddComponent<SpriteRenderer>();
    pulse->SetSprite(Sprite::FromTexture(std::make_shared<Texture>(std::move(tile), "tile")));
    // Above most of the discs: what it hides of them is left undrawn.
    pulse->SetSortingOrder(1);
    pulse->gameObject()->SetPosition({0, -1, 0});
    line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetDashes(0.3f, 0.15f);
    line->SetWidth(0.08f);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    fade = canvas->AddComponent<CanvasGroup>();
    bar = Control(canvas, {720, 300}, {900, 80})->AddComponent<UiImage>();
    bar->SetType(UiImage::Type::Filled);
    bar->SetSprite(Sprite::FromTexture(disc));
    box = Control(canvas, {300, 2200}, {200, 120})->AddComponent<UiImage>();
    box->SetColor({1, 0.9f, 0.2f, 0.7f});
    label = Control(canvas, {720, 2000}, {1000, 200})->AddComponent<UiText>();
    label->SetFontSize(64);
  }

  static GameObject* Control(GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create("Control", parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return o;
  }

  // The changes of frame `f`; none from frame 40 on.
  void Change(int f) {
    if (f >= 40) return;
    for (size_t i = 0; i < sprites.size(); ++i) {
      if (!sprites[i]) continue;
      GameObject* o = sprites[i]->gameObject();
      if (i % 3 == 0) o->SetPosition(o->Position() + Vec3{0.07f, 0.05f, 0});
      if (i % 4 == 1) o->SetLocalRotation(o->LocalRotation() + 11.f);
      if (i % 5 == 2) sprites[i]->SetColor({1, 1 - f / 80.f, 1, 1 - f / 60.f});
    }
    // Larger and smaller by turns, as a tween would: a new size every frame.
    const float grow = 4.f + 1.5f * std::sin(f * 0.5f);
    pulse->gameObject()->SetLocalScale({grow, grow * 0.8f, 1});
    // Faded a little for a while, it hides nothing.
    pulse->SetColor({1, 1, 1, f >= 20 && f < 25 ? 0.9f : 1});
    if (f == 4) sprites[7]->gameObject()->SetLocalScale({-1.5f, 1.2f, 1});
    if (f == 6) sprites[4]->gameObject()->SetActive(false);
    if (f == 14) sprites[4]->gameObject()->SetActive(true);
    if (f == 10) sprites[2]->SetSortingOrder(5);
    if (f == 12) sprites[6]->gameObject()->SetAsFirstSibling();
    if (f == 16) sprites[8]->SetSortingOrder(-1);
    if (f == 18) {
      sprites[5]->gameObject()->Destroy();
      sprites[5] = nullptr;
    }
    if (f == 22) {
      auto* s = GameObject::Create("Late")->AddComponent<SpriteRenderer>();
      s->SetSprite(Sprite::FromTexture(disc));
      s->gameObject()->SetPosition({0.5f, -2, 0});
    }
    // A brush stamp into the mask and a dab of paint on the board.
    Graphics::SetActive(mask);
    Graphics::PushMatrix();
    Graphics::LoadPixelMatrix(0, 64, 64, 0);
    Graphics::DrawTexture({static_cast<float>(f % 50), 20.f + f % 7, 8, 8}, brush, Material(ShaderKind::Brush));
    Graphics::PopMatrix();
    Graphics::SetActive(nullptr);
    board->MutablePixels().Fill({f * 3 % 120, 40, 6, 6}, {200, 40, 90, 255});
    board->MarkChanged({f * 3 % 120, 40, 6, 6});
    line->SetPositions({{-5, 0}, {-2, 1.f + f * 0.05f}, {2, -1}, {5, f * 0.1f}});
    bar->SetFillAmount(f / 40.f);
    box->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({300.f + f * 9, 2200});
    fade->SetAlpha(f < 30 ? 1.f : 0.6f);
    if (f % 7 == 0) label->SetText("Frame " + std::to_string(f) + ": สวัสดี 你好");
  }

  World world;
  UiSystem ui{world};
  Camera* camera = nullptr;
  TexturePtr disc, mask, board;
  Texture brush{Image()};
  std::vector<SpriteRenderer*> sprites;
  SpriteRenderer *layer = nullptr, *pulse = nullptr;
  LineRenderer* line = nullptr;
  CanvasGroup* fade = nullptr;
  UiImage *bar = nullptr, *box = nullptr;
  UiText* label = nullptr;
};

}  // namespace

// Drawing only what changed gives, frame after frame, exactly the picture of a full redraw; and the
// bands of a frame come out the same on one thread and on as many as there are cores (eight at least).
TEST_F(PartialRedraw, EveryFrameMatchesAFullRedrawOnOneThreadAndOnMany) {
  WorkerPool one(1), many(std::max(8, WorkerPool::UsableCores()));
  auto partial = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  auto full = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  auto full_alone = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  partial->UsePool(many);
  full->UsePool(many);
  full_alone->UsePool(one);
  full->SetAlwaysRedrawAll(true);
  full_alone->SetAlwaysRedrawAll(true);
  // And each frame also drawn from copies made afresh: a copy made in a buffer another one left shows
  // nothing of it.
  partial->CheckRedraws(true);
  const long canvas_pixels = static_cast<long>(Camera::kCanvasWidth) * Camera::kCanvasHeight;
  for (int f = 0; f < 44; ++f) {
    Change(f);
    world.Tick(1 / 60.f);
    for (Renderer* r : {partial.get(), full.get(), full_alone.get()}) SceneRenderer::Render(world, *r, &ui);
    const Image& drawn = partial->Canvas();
    ASSERT_EQ(FirstDifference(drawn, full->Canvas()), "") << "partial redraw, frame " << f;
    ASSERT_EQ(FirstDifference(full_alone->Canvas(), full->Canvas()), "") << "one thread against many, frame " << f;
    if (f > 0 && f < 40) {
      EXPECT_LT(partial->LastFrame().pixels, canvas_pixels / 2) << "frame " << f;
    } else if (f >= 41) {
      // Once nothing moves, nothing is drawn again.
      EXPECT_EQ(partial->LastFrame().pixels, 0) << "frame " << f;
    }
  }
  EXPECT_EQ(partial->Checked().frames, 44);
  EXPECT_EQ(partial->Checked().differed, 0);
}

// A new background colour, or a frame drawn in a fresh renderer, is drawn everywhere.
TEST_F(PartialRedraw, ANewBackgroundRedrawsTheWholeFrame) {
  auto r = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  SceneRenderer::Render(world, *r, &ui);
  EXPECT_EQ(r->Canvas().At(5, 5), Rgba8::From(camera->Background()));
  EXPECT_EQ(r->LastFrame().pixels, static_cast<long>(Camera::kCanvasWidth) * Camera::kCanvasHeight);
  camera->SetBackground(Color::Black());
  SceneRenderer::Render(world, *r, &ui);
  EXPECT_EQ(r->Canvas().At(5, 5), (Rgba8{0, 0, 0, 255}));
}
