#include "kit/scene_extension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/empty_raycast.h"
#include "platform/content/prefab.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

// A canvas with the screen-control system and a pointer driven by hand.
class SceneExtensionTest : public ::testing::Test {
 protected:
  SceneExtensionTest() : ui(world) {
    world.MakeCurrent();
    eng::Input::Reset();
    canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  ~SceneExtensionTest() override { eng::Input::Reset(); }

  // A 200 x 200 control centred at `at` (canvas units, origin bottom left).
  eng::GameObject* Control(const char* name, eng::Vec2 at = {300, 300}) {
    eng::GameObject* o = eng::GameObject::Create(name, canvas);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta({200, 200});
    return o;
  }
  void Tap(eng::Vec2 at = {300, 300}) {
    eng::Input::QueuePointer(at, true);
    world.Tick(1 / 60.f);
    eng::Input::QueuePointer(at, false);
    world.Tick(1 / 60.f);
  }

  eng::World world;
  eng::UiSystem ui;
  eng::GameObject* canvas = nullptr;
};

TEST_F(SceneExtensionTest, BindEventMakesAnyObjectClickableWithWhatItLacks) {
  struct Case {
    const char* label;
    std::function<void(eng::GameObject&)> prepare;
    bool addsEmptyRaycast;
  };
  const Case cases[] = {
      {"a plain transparent object", [](eng::GameObject&) {}, true},
      {"an object that shows an image", [](eng::GameObject& o) { o.AddComponent<eng::UiImage>(); }, false},
      {"an object that is already a touch target", [](eng::GameObject& o) { o.AddComponent<EmptyRaycast>(); }, false},
      {"an object that is a button already",
       [](eng::GameObject& o) {
         o.AddComponent<eng::UiImage>();
         o.AddComponent<eng::Button>();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::GameObject* target = Control(c.label);
    c.prepare(*target);
    const size_t componentsBefore = target->Components().size();
    const bool hadButton = target->GetComponent<eng::Button>() != nullptr;
    const size_t raycastsBefore = target->GetComponents<EmptyRaycast>().size();
    int clicks = 0;
    SceneExtension::BindEvent(target, [&clicks] { ++clicks; });
    EXPECT_EQ(target->Components().size(), componentsBefore + (hadButton ? 0 : 1) + (c.addsEmptyRaycast ? 1 : 0));
    EXPECT_EQ(target->GetComponents<eng::Button>().size(), 1u);
    EXPECT_EQ(target->GetComponents<EmptyRaycast>().size(), raycastsBefore + (c.addsEmptyRaycast ? 1 : 0));
    Tap();
    EXPECT_EQ(clicks, 1);
    target->DestroyImmediate();
  }
}

TEST_F(SceneExtensionTest, EachBindingAddsOneMoreListener) {
  eng::GameObject* target = Control("Area");
  int clicks = 0;
  SceneExtension::BindEvent(target, [&clicks] { ++clicks; });
  SceneExtension::BindEvent(target, [&clicks] { ++clicks; });
  // A binding without an action does nothing on a click.
  SceneExtension::BindEvent(target, nullptr);
  Tap();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(target->GetComponents<EmptyRaycast>().size(), 1u);
  Tap({900, 900});
  EXPECT_EQ(clicks, 2) << "a tap elsewhere";
}

TEST_F(SceneExtensionTest, NullTargetsAreLoggedAndLeftAlone) {
  LogCapture log;
  SceneExtension::BindEvent(static_cast<eng::Button*>(nullptr), [] {});
  SceneExtension::BindEvent(static_cast<eng::GameObject*>(nullptr), [] {});
  SceneExtension::SetHide(nullptr);
  SceneExtension::SetShowState(nullptr, true);
  EXPECT_EQ(SceneExtension::GetCom<eng::Button>(nullptr, "A"), nullptr);
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[0], "BindEvent button is null");
  EXPECT_NE(errors[1].find("BindEvent"), std::string::npos);
}

TEST_F(SceneExtensionTest, GetComByPath) {
  eng::GameObject* panel = Control("Panel");
  eng::GameObject* icon = eng::GameObject::Create("Icon", eng::GameObject::Create("Body", panel));
  auto* iconImage = icon->AddComponent<eng::UiImage>();
  auto* panelImage = panel->AddComponent<eng::UiImage>();
  struct Case {
    const char* path;
    eng::UiImage* image;
    const char* error;  // empty: none
  };
  const Case cases[] = {
      {"", panelImage, ""},
      {"Body/Icon", iconImage, ""},
      {"Body", nullptr, "Panel not UiImage component!"},
      {"Body/Nothing", nullptr, "Panel has no object at \"Body/Nothing\" to take its UiImage from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_EQ(SceneExtension::GetCom<eng::UiImage>(panel, c.path), c.image);
    const std::vector<std::string> expected = *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    EXPECT_EQ(log.Errors(), expected);
  }
  LogCapture log;
  // Without a path a missing component is an ordinary answer; with one it is an error.
  EXPECT_EQ(SceneExtension::GetCom<eng::Button>(panel), nullptr);
  EXPECT_EQ(SceneExtension::GetCom<eng::Button>(panel, "Body/Icon"), nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Panel not Button component!"});
}

// Counts its frames, to show a hidden object keeps running.
class FrameCounter : public eng::Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

TEST_F(SceneExtensionTest, HidingByScaleKeepsTheObjectRunningButTakesItsSize) {
  eng::GameObject* card = Control("Card");
  card->AddComponent<eng::UiImage>();
  auto* counter = card->AddComponent<FrameCounter>();
  world.Tick(1 / 60.f);
  ASSERT_EQ(ui.RaycastAll({300, 300}).size(), 1u);

  SceneExtension::SetShowState(card, false);
  world.Tick(1 / 60.f);
  EXPECT_TRUE(card->ActiveInHierarchy());
  EXPECT_EQ(counter->updates, 2);
  EXPECT_EQ(card->LocalScale().x, 0);
  EXPECT_EQ(card->LocalScale().z, 0);
  EXPECT_TRUE(ui.RaycastAll({300, 300}).empty());

  card->SetLocalScale({2, 2, 2});
  SceneExtension::SetShowState(card, true);
  EXPECT_EQ(card->LocalScale().x, 1);
  EXPECT_EQ(card->LocalScale().z, 1);
  EXPECT_EQ(ui.RaycastAll({300, 300}).size(), 1u);
}

TEST_F(SceneExtensionTest, AnEmptyRaycastIsHitButDrawsNothing) {
  eng::GameObject* below = Control("Below");
  below->AddComponent<eng::UiImage>()->SetColor({1, 0, 0, 1});
  eng::GameObject* hotspot = Control("Hotspot");
  hotspot->AddComponent<EmptyRaycast>()->SetColor({0, 0, 1, 1});
  auto hits = ui.RaycastAll({300, 300});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].name, "Hotspot");

  auto renderer = eng::Renderer::CreateHeadless(1440, 2560);
  renderer->Clear({0, 0, 0, 1});
  ui.Draw(*renderer);
  eng::Image frame = renderer->ReadCanvas();
  // Canvas y 300 is pixel row 2560 - 300.
  const eng::Rgba8 pixel = frame.At(300, 2560 - 300);
  EXPECT_EQ(pixel.r, 255);
  EXPECT_EQ(pixel.b, 0);
}

TEST_F(SceneExtensionTest, PrefabsNameTheEmptyRaycast) {
  EmptyRaycast::RegisterPrefabType();
  std::vector<std::string> errors;
  eng::GameObject* area = eng::Prefab::Build(
      eng::Prefab::Json::parse(
          R"({"name": "Area", "components": [{"type": "RectTransform"}, {"type": "EmptyRaycast"}]})"),
      canvas, "test", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_NE(area->GetComponent<EmptyRaycast>(), nullptr);
}

}  // namespace
}  // namespace parlor
