#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"

using namespace eng;

namespace {

// A world with a canvas, the screen-control system and a pointer driven by hand.
class UiFixture : public testing::Test {
 protected:
  UiFixture() : ui(world) {
    world.MakeCurrent();
    Input::Reset();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  ~UiFixture() override { Input::Reset(); }

  // A control of `size` centred at `at` (canvas units, origin bottom left), under `parent`.
  GameObject* Control(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    if (!parent) {
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetAnchoredPosition(at);
    } else {
      rt->SetAnchoredPosition(at);
    }
    rt->SetSizeDelta(size);
    return o;
  }
  void Press(Vec2 p) {
    Input::QueuePointer(p, true);
    world.Tick(1 / 60.f);
  }
  void Release(Vec2 p) {
    Input::QueuePointer(p, false);
    world.Tick(1 / 60.f);
  }

  World world;
  UiSystem ui;
  GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(UiFixture, RaycastReturnsEveryControlUnderThePointTopmostFirstWithNames) {
  GameObject* panel = Control("Panel", {500, 500}, {400, 400});
  panel->AddComponent<UiImage>();
  GameObject* icon = Control("Icon", {0, 0}, {100, 100}, panel);
  icon->AddComponent<UiImage>();
  GameObject* label = Control("Label", {0, 0}, {100, 100}, panel);
  label->AddComponent<UiText>()->SetText("not a target");
  GameObject* over = Control("Overlay", {520, 520}, {100, 100});
  over->AddComponent<UiImage>();
  GameObject* hidden = Control("Hidden", {500, 500}, {100, 100});
  hidden->AddComponent<UiImage>();
  hidden->SetActive(false);

  auto hits = ui.RaycastAll({500, 500});
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Overlay", "Icon", "Panel"}));
  EXPECT_EQ(hits[1].object.Get(), icon);
  // Through the engine's hook too, and nothing outside.
  EXPECT_EQ(UiRaycast::All({500, 500}).size(), 3u);
  EXPECT_TRUE(ui.RaycastAll({10, 10}).empty());
  // A hidden-by-scale control has no area; an opacity group can stop touches for its subtree.
  icon->SetLocalScale({0, 0, 0});
  EXPECT_EQ(ui.RaycastAll({500, 500}).size(), 2u);
  panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(ui.RaycastAll({500, 500}).size(), 1u);
}

TEST_F(UiFixture, SecondCanvasWithHigherOrderIsOnTop) {
  GameObject* top = GameObject::Create("TopCanvas");
  top->AddComponent<Canvas>()->SetSortingOrder(5);
  GameObject* a = Control("Front", {300, 300}, {50, 50});
  a->SetParent(top, false);
  a->AddComponent<UiImage>();
  Control("Back", {300, 300}, {50, 50})->AddComponent<UiImage>();
  auto hits = ui.RaycastAll({300, 300});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].name, "Front");
}

TEST_F(UiFixture, ButtonClicksOnReleaseInsideOnlyAndWhenInteractable) {
  GameObject* o = Control("Play", {700, 1000}, {200, 100});
  o->AddComponent<UiImage>();
  Control("Label", {0, 0}, {200, 100}, o)->AddComponent<UiImage>()->SetColor({0, 0, 0, 0});
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->OnClickEvent().AddListener([&] { ++clicks; });

  Press({700, 1000});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->Pressed());
  Release({710, 1010});  // on the child: its parent's button still gets it
  EXPECT_EQ(clicks, 1);

  Press({700, 1000});
  Release({100, 100});  // released outside
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->Pressed());

  Press({100, 100});  // pressed outside, released inside
  Release({700, 1000});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Press({700, 1000});
  Release({700, 1000});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  o->AddComponent<CanvasGroup>()->SetInteractable(false);
  Press({700, 1000});
  Release({700, 1000});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ClickIsHandledBeforeUpdateOfTheSameFrame) {
  struct Watcher : Component {
    int* clicks = nullptr;
    int seen = -1;
    void Update() override { seen = *clicks; }
  };
  GameObject* o = Control("Go", {700, 1000}, {200, 100});
  o->AddComponent<UiImage>();
  int clicks = 0;
  o->AddComponent<Button>()->OnClickEvent().AddListener([&] { ++clicks; });
  auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
  watcher->clicks = &clicks;
  Press({700, 1000});
  Release({700, 1000});
  EXPECT_EQ(watcher->seen, 1);
}

TEST_F(UiFixture, ToggleFlipsOnClickShowsItsGraphicAndReportsChanges) {
  GameObject* o = Control("Sound", {400, 400}, {100, 100});
  o->AddComponent<UiImage>();
  GameObject* check = Control("Checkmark", {0, 0}, {50, 50}, o);
  check->AddComponent<UiImage>();
  auto* toggle = o->AddComponent<Toggle>();
  toggle->SetGraphic(check);
  EXPECT_FALSE(check->ActiveSelf());
  std::vector<bool> heard;
  toggle->OnValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  Press({400, 400});
  Release({400, 400});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->ActiveSelf());
  toggle->SetIsOn(true);          // no change: no report
  toggle->SetIsOn(false, false);  // silent change
  EXPECT_FALSE(check->ActiveSelf());
  // The check mark sits on the toggle: a tap on it still reaches the toggle.
  toggle->SetIsOn(true, false);
  Press({400, 400});
  Release({400, 400});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UiFixture, RectTransformAnchorsStretchAndScalesCompose) {
  GameObject* bar = Control("Bar", {720, 100}, {1000, 80});
  GameObject* fill = GameObject::Create("Fill", bar);
  auto* rt = fill->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({-20, -20});
  EXPECT_EQ(rt->CanvasRect(), (Rect{230, 70, 980, 60}));
  bar->SetLocalScale({0.5f, 2, 1});
  EXPECT_EQ(rt->CanvasRect(), (Rect{475, 40, 490, 120}));
  bar->SetLocalScale({1, 1, 1});
  rt->SetAnchors({1, 0.5f}, {1, 0.5f});
  rt->SetPivot({1, 0.5f});
  rt->SetSizeDelta({100, 40});
  EXPECT_EQ(rt->CanvasRect(), (Rect{1120, 80, 100, 40}));
}

TEST_F(UiFixture, FillAmountDrawsThatShareFromTheOrigin) {
  auto renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  GameObject* bar = Control("Bar", {200, 2460}, {200, 100});  // drawn at x 100..300, rows 50..150
  auto* image = bar->AddComponent<UiImage>();
  image->SetType(UiImage::Type::Filled);
  image->SetColor({1, 0, 0, 1});
  image->SetFillAmount(0.25f);
  renderer->Clear(Color::Black());
  ui.Draw(*renderer);
  Image shot = renderer->ReadCanvas();
  EXPECT_EQ(shot.At(140, 100), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(shot.At(160, 100), (Rgba8{0, 0, 0, 255}));
  image->SetFillOrigin(UiImage::FillOrigin::End);
  image->SetFillAmount(0.5f);
  renderer->Clear(Color::Black());
  ui.Draw(*renderer);
  shot = renderer->ReadCanvas();
  EXPECT_EQ(shot.At(190, 100), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(shot.At(210, 100), (Rgba8{255, 0, 0, 255}));
  image->SetFillMethod(UiImage::FillMethod::Vertical);
  image->SetFillOrigin(UiImage::FillOrigin::Start);
  image->SetFillAmount(0.3f);  // the bottom 30 rows: 120..150
  renderer->Clear(Color::Black());
  ui.Draw(*renderer);
  shot = renderer->ReadCanvas();
  EXPECT_EQ(shot.At(150, 115), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(shot.At(150, 125), (Rgba8{255, 0, 0, 255}));
  image->SetFillAmount(0);
  renderer->Clear(Color::Black());
  ui.Draw(*renderer);
  EXPECT_EQ(renderer->ReadCanvas().At(150, 140), (Rgba8{0, 0, 0, 255}));
}

TEST_F(UiFixture, TextPreferredHeightFollowsItsWidth) {
  GameObject* o = Control("Chat", {720, 1280}, {1000, 100});
  auto* text = o->AddComponent<UiText>();
  text->SetFontSize(48);
  text->SetText("短");
  float one = text->PreferredHeight();
  EXPECT_GT(one, 48);
  text->SetText("今天我想要一个特别漂亮的眼影颜色，请帮我调一个温柔的粉色吧，谢谢你！");
  EXPECT_GE(text->PreferredHeight(), 2 * one);
  o->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
  EXPECT_GE(text->PreferredHeight(), 5 * one);
}

// The box around the pixels that are not black, in canvas pixels (y downwards).
static IntRect InkBounds(const Image& shot) {
  int x0 = shot.Width(), y0 = shot.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      Rgba8 p = shot.At(x, y);
      if (p.r < 40 && p.g < 40 && p.b < 40) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  return x1 < 0 ? IntRect{} : IntRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A card popping in scales its text with it: the same lines, smaller, never full-size glyphs re-wrapped
// in the shrunken box.
TEST_F(UiFixture, TextUnderAScaledParentShrinksWithItAndKeepsItsLines) {
  auto renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  GameObject* card = Control("Card", {720, 1280}, {900, 300});
  GameObject* label = Control("Text", {0, 0}, {800, 200}, card);
  auto* text = label->AddComponent<UiText>();
  text->SetFontSize(56);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("Brush her eyelids");
  auto inkAt = [&](float scale) {
    card->SetLocalScale({scale, scale, 1});
    renderer->Clear(Color::Black());
    ui.Draw(*renderer);
    return InkBounds(renderer->ReadCanvas());
  };
  const IntRect full = inkAt(1);
  ASSERT_GT(full.w, 0);
  ASSERT_LT(full.h, 100) << "the fixture's text should sit on one line at full size";
  for (float scale : {0.5f, 0.2f}) {
    SCOPED_TRACE(scale);
    const IntRect small = inkAt(scale);
    EXPECT_NEAR(small.w, full.w * scale, 4);
    EXPECT_NEAR(small.h, full.h * scale, 4);
    // Still centred where the card is.
    EXPECT_NEAR(small.x + small.w / 2.f, full.x + full.w / 2.f, 3);
    EXPECT_NEAR(small.y + small.h / 2.f, full.y + full.h / 2.f, 3);
  }
  EXPECT_EQ(inkAt(1), full);
}

// Screens stretch over their canvas; a rectangle on the canvas object itself must not shrink them.
TEST_F(UiFixture, ControlsStretchedOverACanvasFillTheScreen) {
  canvas->AddComponent<RectTransform>();  // 100 x 100 by default
  GameObject* screen = GameObject::Create("Screen", canvas);
  auto* rt = screen->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  const Rect r = rt->CanvasRect();
  EXPECT_EQ(r.w, static_cast<float>(Camera::kCanvasWidth));
  EXPECT_EQ(r.h, static_cast<float>(Camera::kCanvasHeight));
  EXPECT_EQ(r.x, 0.f);
  EXPECT_EQ(r.y, 0.f);
}

namespace {

// A picture with no two pixels alike, so a resized copy of it shows any pixel drawn out of place.
TexturePtr Gradient() {
  Image img(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      img.Set(x, y, {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6), static_cast<uint8_t>(100 + x + y), 255});
  return std::make_shared<Texture>(std::move(img), "gradient");
}

}  // namespace

// A list scrolling inside a masked window: its rows show only inside the window, take no touches outside
// it, and every frame drawn where it changed is the picture a full redraw gives.
TEST_F(UiFixture, AMaskedListScrollsInsideItsWindowOnly) {
  // The window: canvas x 500..900, y 1000..1400 (pixel rows 1160..1560).
  GameObject* window = Control("Window", {700, 1200}, {400, 400});
  window->AddComponent<RectMask>();
  GameObject* list = Control("List", {0, 0}, {400, 400}, window);
  std::vector<GameObject*> rows;
  for (int i = 0; i < 4; ++i) {
    GameObject* row = Control("Row", {0, 150.f - i * 160}, {360, 140}, list);
    row->AddComponent<UiImage>()->SetSprite(Sprite::FromTexture(Gradient()));
    row->AddComponent<Button>();
    rows.push_back(row);
  }
  // A mask inside the mask keeps to the part both share.
  GameObject* inner = Control("Inner", {150, 150}, {200, 200}, window);
  inner->AddComponent<RectMask>();
  Control("Badge", {50, 50}, {200, 200}, inner)->AddComponent<UiImage>()->SetColor({1, 1, 0, 1});

  auto partial = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  auto full = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  full->SetAlwaysRedrawAll(true);
  const Rgba8 background{0, 0, 0, 255};
  for (int f = 0; f < 30; ++f) {
    list->GetComponent<RectTransform>()->SetAnchoredPosition({0, f * 13.f});
    if (f == 20) window->GetComponent<RectTransform>()->SetAnchoredPosition({740, 1150});
    for (Renderer* r : {partial.get(), full.get()}) {
      r->Clear(Color::Black());
      ui.Draw(*r);
    }
    const Image& drawn = partial->Canvas();
    const Image& whole = full->Canvas();
    ASSERT_EQ(std::memcmp(drawn.Data(), whole.Data(), static_cast<size_t>(drawn.Pitch()) * drawn.Height()), 0)
        << "frame " << f;
  }
  // After the window moved to canvas x 540..940, y 950..1350: pixel rows 1210..1610.
  const Image& shot = partial->Canvas();
  // Row 2 has scrolled half out of the top of the window: nothing of it above the edge, its lower part inside.
  const Rect top = rows[2]->GetComponent<RectTransform>()->CanvasRect();
  ASSERT_GT(top.y + top.h, 1350.f);
  ASSERT_LT(top.y, 1340.f);
  EXPECT_EQ(shot.At(720, 1205), background);
  EXPECT_FALSE(shot.At(720, 1215) == background);
  // The badge is kept inside the inner mask (canvas x 790..990, so up to the window's right edge at 940).
  EXPECT_EQ(shot.At(930, 1300), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(shot.At(950, 1300), background);
  // A touch above the window misses the row that reaches there; inside, it hits it.
  const Vec2 above{720, 1355}, inside{720, 1345};
  ASSERT_TRUE(top.Contains(above.x, above.y));
  EXPECT_TRUE(ui.RaycastAll(above).empty());
  const auto hits = ui.RaycastAll(inside);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object.Get(), rows[2]);
}
