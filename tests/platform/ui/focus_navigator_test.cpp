#include "platform/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

class FocusFixture : public testing::Test {
 protected:
  FocusFixture() : ui(world), focus(ui) {
    world.MakeCurrent();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A picture of `size` centred at `at` (canvas units, origin bottom left), a button when `button`.
  GameObject* Control(const char* name, Vec2 at, Vec2 size, bool button = true, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    if (!parent) rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    o->AddComponent<UiImage>();
    if (button) o->AddComponent<Button>();
    return o;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FocusStop& s : focus.Stops())
      names.push_back(s.control.Get() ? s.control->gameObject()->Name() : s.name);
    return names;
  }
  std::string Focused() const {
    const auto& c = focus.Current();
    return !c ? "" : c->control.Get() ? c->control->gameObject()->Name() : c->name;
  }

  World world;
  UiSystem ui;
  FocusNavigator focus;
  GameObject* canvas = nullptr;
};

}  // namespace

TEST(FocusReadingOrder, RowsFromTheTopLeftToRightEvenWhenALittleOutOfLine) {
  struct Case {
    const char* what;
    std::vector<Rect> rects;
    std::vector<size_t> order;
  };
  for (const Case& c : {
           Case{"a column", {{0, 100, 50, 50}, {0, 300, 50, 50}, {0, 200, 50, 50}}, {1, 2, 0}},
           // The right one sits 20 px lower and is taller: still the same row.
           Case{"a row out of line", {{300, 980, 100, 140}, {0, 1000, 100, 100}}, {1, 0}},
           Case{"two rows",
                {{500, 0, 100, 100}, {0, 0, 100, 100}, {500, 500, 100, 100}, {0, 500, 100, 100}},
                {3, 2, 1, 0}},
       }) {
    EXPECT_EQ(FocusNavigator::ReadingOrder(c.rects), c.order) << c.what;
  }
}

TEST_F(FocusFixture, OnlyControlsATapReachesAreStops) {
  Control("Top", {200, 2000}, {200, 200});
  Control("Left", {200, 1000}, {200, 200});
  Control("Right", {900, 1020}, {200, 200});
  Control("Off", {500, 500}, {200, 200})->GetComponent<Button>()->SetInteractable(false);
  // A badge over the middle: the button is still reached at a corner.
  GameObject* badged = Control("Badged", {500, 1500}, {200, 200});
  Control("Badge", {500, 1500}, {60, 60}, false);
  // Under a picture that covers it all: never focused.
  Control("Covered", {1200, 300}, {100, 100});
  Control("Cover", {1200, 300}, {300, 300}, false);
  // A button drawn only by its child.
  GameObject* bare = GameObject::Create("Bare", canvas);
  auto* rt = bare->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({1200, 1500});
  rt->SetSizeDelta({200, 200});
  bare->AddComponent<Button>();
  Control("Swatch", {0, 0}, {200, 200}, false, bare);

  EXPECT_EQ(Names(), (std::vector<std::string>{"Top", "Badged", "Bare", "Left", "Right"}));
  const FocusStop badgedStop = focus.Stops()[1];
  EXPECT_EQ(badgedStop.control.Get(), badged->GetComponent<Button>());
  EXPECT_NE(badgedStop.pressAt, (Vec2{500, 1500}));

  // A dialog's backdrop over the screen leaves only the dialog's own buttons.
  Control("Backdrop", {720, 1280}, {1440, 2560}, false);
  Control("Yes", {500, 1200}, {300, 200});
  Control("No", {950, 1200}, {300, 200});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(FocusFixture, TabWrapsArrowsGoToTheNearestRowAndTheMainActionIsFocusedFirst) {
  Control("Home", {150, 2400}, {160, 160});
  Control("Settings", {1290, 2400}, {160, 160});
  Control("Small", {300, 600}, {200, 200});
  Control("Start", {900, 600}, {600, 200});
  Control("Banner", {720, 80}, {1440, 160});
  focus.Refresh();
  // The biggest control, but not the banner along the bottom edge.
  EXPECT_EQ(Focused(), "Start");
  focus.Go(FocusNavigator::Move::Next);
  EXPECT_EQ(Focused(), "Banner");
  focus.Go(FocusNavigator::Move::Next);
  EXPECT_EQ(Focused(), "Home");
  focus.Go(FocusNavigator::Move::Previous);
  EXPECT_EQ(Focused(), "Banner");
  focus.Go(FocusNavigator::Move::Up);
  EXPECT_EQ(Focused(), "Start");
  focus.Go(FocusNavigator::Move::Up);
  EXPECT_EQ(Focused(), "Settings");
  focus.Go(FocusNavigator::Move::Up);
  EXPECT_EQ(Focused(), "Settings");
  focus.Go(FocusNavigator::Move::Left);
  EXPECT_EQ(Focused(), "Home");

  // The app's own stop ahead of the controls; a stop that goes away gives way to the main action.
  focus.SetExtras({{"brush", {700, 1200, 100, 100}, true}});
  EXPECT_EQ(Names().front(), "brush");
  ASSERT_TRUE(focus.FocusOn("brush"));
  focus.SetExtras({});
  focus.Refresh();
  EXPECT_EQ(Focused(), "Start");
}
