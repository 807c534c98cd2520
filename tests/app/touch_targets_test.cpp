// Every control a player taps, in every prefab of the game, takes touches over at least a finger's
// square (48 dp: 168 x 168 canvas px) around its middle, whatever the size of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/gp_localized_image.h"
#include "data/gp_localized_text.h"
#include "kit/empty_raycast.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/services/file_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "prefab_fixture.h"

namespace parlor {
namespace {

constexpr float kFinger = 168;
constexpr float kStep = 6;

std::vector<std::string> PrefabPaths() {
  const std::filesystem::path root = std::filesystem::path(PARLOR_SOURCE_DIR) / "assets" / "Resources";
  const std::string suffix = ".prefab.json";
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string rel = entry.path().lexically_relative(root).generic_string();
    if (rel.size() > suffix.size() && rel.ends_with(suffix)) paths.push_back(rel.substr(0, rel.size() - suffix.size()));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

void CollectControls(eng::GameObject* o, std::vector<eng::Selectable*>& out) {
  if (eng::Selectable* s = o->GetComponent<eng::Selectable>()) out.push_back(s);
  for (size_t i = 0; i < o->ChildCount(); ++i) CollectControls(o->Child(i), out);
}

std::string PathOf(const eng::GameObject* o) {
  std::string path = o->Name();
  for (o = o->Parent(); o && o->Parent(); o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

class TouchTargetsTest : public PrefabTest {
 protected:
  void SetUp() override {
    PrefabTest::SetUp();
    ui = std::make_unique<eng::UiSystem>(*world);
  }
  void TearDown() override {
    ui.reset();
    PrefabTest::TearDown();
  }

  // Whether a touch at `p` reaches `control` (under whatever is drawn above it).
  bool Reaches(eng::Vec2 p, const eng::Selectable* control) const {
    for (const eng::RaycastHit& hit : ui->RaycastAll(p))
      for (const eng::GameObject* o = hit.object.Get(); o; o = o->Parent())
        if (const eng::Selectable* s = o->GetComponent<eng::Selectable>(); s && s->Enabled()) {
          if (s == control) return true;
          break;
        }
    return false;
  }
  // The length of the run of touches reaching `control` through `mid` along `dir`.
  float Run(eng::Vec2 mid, eng::Vec2 dir, const eng::Selectable* control) const {
    float length = 0;
    for (float sign : {-1.f, 1.f})
      for (float t = 0.5f;
           t < eng::Camera::kCanvasHeight && Reaches({mid.x + sign * t * dir.x, mid.y + sign * t * dir.y}, control);
           t += 1)
        length += 1;
    return length;
  }
  static bool OnScreen(eng::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < eng::Camera::kCanvasWidth && p.y < eng::Camera::kCanvasHeight;
  }

  std::unique_ptr<eng::UiSystem> ui;
};

TEST_F(TouchTargetsTest, EveryTappedControlTakesAFingersSquareAroundItsMiddle) {
  int controls = 0;
  for (const std::string& path : PrefabPaths()) {
    SCOPED_TRACE(path);
    eng::GameObject* root = Build(path);
    ASSERT_NE(root, nullptr);
    std::vector<eng::Selectable*> found;
    CollectControls(root, found);
    for (const eng::Selectable* control : found) {
      const auto* rect = control->gameObject()->GetComponent<eng::RectTransform>();
      if (!rect) continue;
      ++controls;
      const eng::Rect r = rect->CanvasRect();
      const eng::Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
      int missed = 0;
      for (float dy = -kFinger / 2 + 0.5f; dy < kFinger / 2; dy += kStep)
        for (float dx = -kFinger / 2 + 0.5f; dx < kFinger / 2; dx += kStep) {
          const eng::Vec2 p{mid.x + dx, mid.y + dy};
          if (OnScreen(p) && !Reaches(p, control)) ++missed;
        }
      EXPECT_EQ(missed, 0) << PathOf(control->gameObject()) << ": takes touches over " << Run(mid, {1, 0}, control)
                           << " x " << Run(mid, {0, 1}, control) << " canvas px through its middle, at least "
                           << kFinger << " x " << kFinger;
    }
    root->Parent()->Destroy();
    world->Tick(kDt);
  }
  EXPECT_GT(controls, 50);
}

}  // namespace
}  // namespace parlor
