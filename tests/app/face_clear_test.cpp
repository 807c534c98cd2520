// Nothing covers her face while she is painted or shown on the finish screen: the step banner, the
// tutorial card, the tips and the ad banners stay off the rectangle of her brows, eyes and lips at the
// zoom of the moment. A lipstick, an eyeshadow and a blush level are played whole, in each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/paint_scene_director.h"
#include "data/config_mgr.h"
#include "kit/game_root.h"
#include "kit/util.h"
#include "platform/base/rect.h"
#include "platform/host/frame_capture.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/world.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/services/pref_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "screens/main_ui.h"
#include "screens/role_finish_ui.h"
#include "screens/screen_parts.h"
#include "stage/tool_base.h"
#include "support/scratch_folder.h"

namespace parlor {
namespace {

constexpr const char* kFace = "Stage/LevelParent/LevelBase/juese_03/juese_03";
// Her features: the brows, the open or closed eyes and the lips.
constexpr const char* kFeaturePrefixes[] = {"meimao_", "yanBai", "biyan", "zuiba", "kouhongBeiJing"};

struct Level {
  int index;
  const char* name;
  // The painting, stroke by stroke.
  const char* script;
};

// Each level painted whole the way the kept scripts paint it.
const Level kLevels[] = {
    {1, "lipstick",
     "wait 6.5\n"
     "scrub Stage/LevelParent/LevelBase/juese_03/juese_03/kouhongBeiJing 2.5 0 -141\n"
     "wait 2.3\n"},
    {2, "eyeshadow",
     "wait 6.5\n"
     "scrub Stage/LevelParent/LevelBase/juese_03/juese_03/biyanyingDiSeRight 2 0 -141\n"
     "wait 2.4\n"
     "scrub Stage/LevelParent/LevelBase/juese_03/juese_03/biyanyingDiSeLeft 2.5 0 -141\n"
     "wait 2.3\n"},
    {17, "blush",
     "wait 6.5\n"
     "scrub Stage/LevelParent/LevelBase/juese_03/juese_03/saihongBeiJing 2.5 0 -141\n"
     "wait 2.3\n"},
};
// How long the finish screen is watched after the painting: its slide, the score and the photo's tip.
constexpr double kFinishSeconds = 6;

std::optional<eng::Rect> Union(std::optional<eng::Rect> a, const eng::Rect& b) {
  if (!a) return b;
  const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
  const float x1 = std::max(a->x + a->w, b.x + b.w), y1 = std::max(a->y + a->h, b.y + b.h);
  return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<eng::Rect> Intersect(const eng::Rect& a, const eng::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

std::string Describe(const eng::Rect& r) {
  return "x " + std::to_string(static_cast<int>(r.x)) + ".." + std::to_string(static_cast<int>(r.x + r.w)) + ", y " +
         std::to_string(static_cast<int>(r.y)) + ".." + std::to_string(static_cast<int>(r.y + r.h));
}

bool Seen(const eng::GameObject* o) {
  for (; o; o = o->Parent())
    if (const eng::CanvasGroup* group = o->GetComponent<eng::CanvasGroup>(); group && group->Alpha() <= 0) return false;
  return true;
}

class FaceClearTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    eng::DeviceInfo::SetLanguageOverride(GetParam());
  }
  void TearDown() override {
    eng::Input::Reset();
    eng::DeviceInfo::Reset();
    eng::FileSystem::ResetDirs();
  }

  // The rectangle round her features on the canvas, through the main camera.
  std::optional<eng::Rect> FaceRect() const {
    eng::GameObject* face = world->Find(kFace);
    std::optional<eng::Rect> all;
    if (!face) return all;
    for (size_t i = 0; i < face->ChildCount(); ++i) {
      const std::string name = face->Child(i)->Name();
      for (const char* prefix : kFeaturePrefixes)
        if (name.rfind(prefix, 0) == 0)
          if (auto r = eng::FrameCapture::ScreenRect(*world, std::string(kFace) + "/" + name)) all = Union(all, *r);
    }
    return all;
  }

  // Every overlay in view with its on-screen rectangle, clipped to the screen it slides under.
  std::vector<std::pair<std::string, eng::Rect>> Overlays() const {
    std::vector<std::pair<std::string, eng::Rect>> shown;
    auto add = [&](const std::string& path, const char* clip) {
      eng::GameObject* o = world->Find(path);
      if (!o || !Seen(o)) return;
      std::optional<eng::Rect> r = eng::FrameCapture::ScreenRect(*world, path);
      if (r && clip) {
        std::optional<eng::Rect> mask = eng::FrameCapture::ScreenRect(*world, clip);
        r = mask ? Intersect(*r, *mask) : std::nullopt;
      }
      if (r) shown.emplace_back(path, *r);
    };
    add("Canvas/StepsDescriptionUI/Banner", "Canvas/StepsDescriptionUI");
    add("Canvas/GuidePanelUI/Card", nullptr);
    add("FakeAds/TopBanner", nullptr);
    add("FakeAds/BottomBanner", nullptr);
    if (eng::GameObject* tips = world->Find("Canvas/TipsMgrUI"))
      for (size_t i = 0; i < tips->ChildCount(); ++i) add("Canvas/TipsMgrUI/" + tips->Child(i)->Name(), nullptr);
    return shown;
  }

  // False, with a failure naming the first overlay that meets the face.
  bool ClearOfFace(const eng::Rect& face, const char* when) const {
    for (const auto& [what, rect] : Overlays())
      if (Intersect(rect, face)) {
        ADD_FAILURE() << when << " at " << eng::Time::Now() << " s: " << what << " (" << Describe(rect)
                      << ") meets her face (" << Describe(face) << ")";
        return false;
      }
    return true;
  }

  // The finish screen once its panel has come to rest.
  bool FinishShown() const {
    eng::GameObject* finish = world->Find("Canvas/RoleFinishUI");
    if (!finish || !finish->ActiveInHierarchy()) return false;
    const RoleFinishUI* screen = finish->GetComponent<RoleFinishUI>();
    const eng::GameObject* panel = screen ? screen->rectTransform.Get() : nullptr;
    const eng::RectTransform* rect = panel ? panel->GetComponent<eng::RectTransform>() : nullptr;
    return rect && rect->AnchoredPosition() == eng::Vec2{0, 0};
  }

  // Plays the level and checks every frame of painting and of the finish screen; the frames checked.
  int Play(const Level& level) {
    std::string error;
    auto builder = PaintSceneDirector::MakeBuilder(level.index, error);
    EXPECT_TRUE(builder) << error;
    if (!builder) return 0;
    EXPECT_TRUE(eng::PrefStore::Main().Open(scratch / (std::string(level.name) + ".db")));
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    (*builder)(*world);
    auto script = eng::InputScript::Parse(level.script, level.name, error);
    EXPECT_TRUE(script) << error;
    if (!script) return 0;
    eng::ScriptedPointer pointer(std::move(*script), level.name);
    pointer.SetResolver([this](const std::string& path) { return eng::FrameCapture::ScreenCenter(*world, path); });
    pointer.SetRectResolver([this](const std::string& path) { return eng::FrameCapture::ScreenRect(*world, path); });
    int checked = 0;
    bool tipShown = false;
    double finishFrom = -1;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      pointer.Step(eng::Time::Now());
      world->Tick(1.f / 60);
      if (pointer.Failed()) break;
      // The painting done, the level ends as its finish button ends it.
      if (pointer.Finished() && finishFrom < 0) {
        EXPECT_FALSE(ToolBase::Ins && ToolBase::Ins->Painting()) << level.name << ": the painting is not done";
        if (MainUI* main = MainUI::Ins.Get()) main->OnClickGoFinish();
        finishFrom = eng::Time::Now();
      }
      if (finishFrom >= 0 && eng::Time::Now() - finishFrom > kFinishSeconds) break;
      // The loading of the configuration runs beside the frames.
      if (!GameRoot::Ins || !GameRoot::Ins->StartupFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const bool painting = ToolBase::Ins && ToolBase::Ins->Painting();
      const bool finish = FinishShown();
      if (finish && !tipShown) {
        Util::ShowTips(ScreenParts::Localized("ID_305"));
        tipShown = true;
      }
      if (!painting && !finish) continue;
      std::optional<eng::Rect> face = FaceRect();
      if (!face) {
        ADD_FAILURE() << level.name << ": no face layer in view";
        break;
      }
      ++checked;
      if (!ClearOfFace(*face, painting ? " while painting" : " on the finish screen")) break;
    }
    EXPECT_FALSE(pointer.Failed()) << pointer.Error();
    EXPECT_TRUE(tipShown) << level.name << ": the finish screen never came to rest";
    world.reset();
    eng::PrefStore::Main().Close();
    return checked;
  }

  ScratchFolder scratch;
  std::unique_ptr<eng::World> world;
};

TEST_P(FaceClearTest, NoOverlayMeetsHerFaceWhilePaintingOrOnTheFinishScreen) {
  for (const Level& level : kLevels) {
    SCOPED_TRACE(level.name);
    EXPECT_GT(Play(level), 60) << "the painting and the finish screen were reached";
  }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, FaceClearTest, ::testing::Values("English", "ChineseSimplified", "Thai"));

}  // namespace
}  // namespace parlor
