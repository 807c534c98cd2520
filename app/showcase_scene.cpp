/*
 * Builds a demonstration scene in code, without a prefab: a camera, two world sprites and a canvas
 * with text, a bar and a button. Nothing runs per frame here; the lips' mask is painted once
 * during the build, by stamping a brush into a pooled render target that a reveal material then
 * samples. Control places every rectangle on the canvas, and Label adds text on top of it. The
 * objects come from GameObject::Create, which is given no world, so the intended world must
 * already be current.
 */
#include "app/showcase_scene.h"

#include "platform/base/log.h"
#include "platform/content/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/render_target_pool.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/line_renderer.h"
#include "platform/world2d/sprite_renderer.h"

namespace parlor {

using namespace eng;
namespace {

// Both anchors sit at the parent's centre, so `at` is an offset from that centre and `size` is the
// full width and height, whatever the parent's size.
GameObject* Control(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  return o;
}

UiText* Label(GameObject* parent, const char* name, Vec2 at, Vec2 size, const char* text, int font, Color c) {
  auto* t = Control(name, parent, at, size)->AddComponent<UiText>();
  t->SetText(text);
  t->SetFontSize(font);
  t->SetColor(c);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

}  // namespace

void ShowcaseScene::Build(World&) {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->SetBackground({0.98f, 0.91f, 0.93f, 1});

  // A star tinted pink, twice its size.
  GameObject* star = GameObject::Create("TintedStar");
  star->SetPosition({-3, 5.5f, 0});
  star->SetLocalScale({2.5f, 2.5f, 1});
  auto* starRenderer = star->AddComponent<SpriteRenderer>();
  starRenderer->SetSprite(Resources::LoadSprite("UI/deco_star"));
  starRenderer->SetColor({1, 0.45f, 0.65f, 1});

  // Lips shown through a quarter-size mask; brush stamps reveal their left half.
  GameObject* lips = GameObject::Create("MaskedLips");
  lips->SetPosition({2.2f, 5.5f, 0});
  lips->SetLocalScale({1.8f, 1.8f, 1});
  auto* lipsRenderer = lips->AddComponent<SpriteRenderer>();
  // The sprite has to load: the mask's size and the outline's corners are both computed from it.
  SpritePtr lipsSprite = Resources::LoadSprite("juese_03/kouhong_0");
  lipsRenderer->SetSprite(lipsSprite);
  // A quarter of each side, rounded down, so the mask has about a sixteenth of the picture's
  // pixels: 400 x 200 gives 100 x 50.
  TexturePtr mask =
      RenderTargetPool::GetTemporary(lipsSprite->Texture()->Width() / 4, lipsSprite->Texture()->Height() / 4);
  Graphics::SetActive(mask);
  // A pooled target may still hold an earlier user's pixels, so it is emptied before the first
  // stamp.
  Graphics::Clear(Color::Clear());
  Graphics::PushMatrix();
  // One unit is one mask pixel, with y running down from the top edge. The matrix is pushed first
  // so that PopMatrix can restore the caller's.
  Graphics::LoadPixelMatrix(0, static_cast<float>(mask->Width()), static_cast<float>(mask->Height()), 0);
  Material brush(ShaderKind::Brush);
  brush.SetFloat("_Alpha", 0.6f);
  TexturePtr brushPicture = Resources::LoadTexture("Brush/brush_soft");
  float stamp = mask->Height() * 0.7f;
  // Stamps start a quarter of their size outside the mask, and their centres stay left of its
  // middle. For a 100 x 100 mask the stamp is 70 wide: x takes -17.5, -3.5 and 10.5 (centres 17.5
  // to 45.5), y takes four values, and the overlap of these 12 stamps builds up the 0.6 alpha.
  for (float x = -stamp / 4; x < mask->Width() / 2.f - stamp / 2; x += stamp / 5)
    for (float y = -stamp / 4; y < mask->Height() - stamp / 2; y += stamp / 3)
      Graphics::DrawTexture({x, y, stamp, stamp}, *brushPicture, brush);
  Graphics::PopMatrix();
  // Later drawing would land in the mask if it stayed the active target.
  Graphics::SetActive(nullptr);
  auto reveal = std::make_shared<Material>(ShaderKind::MaskReveal, "spriteMask");
  // The material reads the mask whenever the lips are drawn, so the target must not return to the
  // pool while they are in use.
  reveal->SetTexture("_MaskTex", mask);
  lipsRenderer->SetMaterial(reveal);

  // A dashed outline round the lips.
  auto* outline = lips->AddComponent<LineRenderer>();
  // 0.55 of the size on each side of the centre makes a frame a tenth larger than the sprite: a 2
  // x 1 sprite gets one of 2.2 x 1.1.
  Vec2 half = lipsSprite->Size() * 0.55f;
  // Points are local to the lips, so the outline takes on their position and their 1.8 scale.
  outline->SetUseWorldSpace(false);
  outline->SetPositions({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
  outline->SetLoop(true);
  outline->SetWidth(0.035f);
  outline->SetDashes(0.12f, 0.08f);
  outline->SetColor({0.55f, 0.2f, 0.45f, 1});
  outline->SetSortingOrder(1);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Label(canvas, "Title", {0, 1050}, {1300, 120}, "Palette Parlor", 96, {0.55f, 0.2f, 0.45f, 1});
  Label(canvas, "Chinese", {0, 300}, {1300, 110}, "今天想要一个温柔的粉色妆容", 64, {0.25f, 0.2f, 0.3f, 1});
  Label(canvas, "English", {0, 170}, {1300, 110}, "Mix the shade she wants, then paint it on", 56,
        {0.25f, 0.2f, 0.3f, 1});
  Label(canvas, "Thai", {0, 40}, {1300, 110}, "ผสมสีที่ลูกค้าต้องการ แล้วทาให้สวย", 60, {0.25f, 0.2f, 0.3f, 1});

  GameObject* bar = Control("ProgressBar", canvas, {0, -250}, {900, 64});
  bar->AddComponent<UiImage>()->SetSprite(Resources::LoadSprite("UI/progress_bg"));
  // Ten units smaller than the bar on every side, which leaves the background showing as a rim.
  GameObject* fill = Control("Fill", bar, {0, 0}, {880, 44});
  auto* fillImage = fill->AddComponent<UiImage>();
  fillImage->SetSprite(Resources::LoadSprite("UI/progress_fill"));
  fillImage->SetType(UiImage::Type::Filled);
  // The "65%" label below is fixed text, so the two must be changed together.
  fillImage->SetFillAmount(0.65f);
  Label(canvas, "Percent", {0, -180}, {900, 70}, "65%", 48, {0.55f, 0.2f, 0.45f, 1});

  GameObject* button = Control("PlayButton", canvas, {0, -600}, {620, 190});
  auto* buttonImage = button->AddComponent<UiImage>();
  buttonImage->SetSprite(Resources::LoadSprite("UI/btn_primary"));
  // Slicing keeps the picture's borders undistorted when it is stretched to the button's size.
  buttonImage->SetType(UiImage::Type::Sliced);
  button->AddComponent<Button>()->OnClickEvent().AddListener([] { Log::Info("showcase: play pressed"); });
  Label(button, "Label", {0, 10}, {600, 150}, "Play 开始", 64, Color::White());
}

}  // namespace parlor
