// The look guide's figures, measured on the prefabs as the game builds them: text that can be read
// against what is behind it, pictures clear of the screen's sides, and Large text that enlarges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "data/gp_localize_mgr.h"
#include "data/gp_localized_image.h"
#include "data/gp_localized_text.h"
#include "kit/empty_raycast.h"
#include "platform/content/prefab.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"
#include "prefab_fixture.h"

namespace parlor {
namespace {

// Relative luminance of a colour in 0..1 sRGB, as the web's contrast rule defines it.
double Luminance(eng::Color c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(eng::Color a, eng::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a backdrop shows in its middle: its colour times its picture's middle pixel.
eng::Color BackdropColour(const eng::UiImage& image) {
  eng::Color c = image.GetColor();
  if (const eng::SpritePtr& sprite = image.GetSprite()) {
    const eng::IntRect r = sprite->Rect();
    const eng::Rgba8 px = sprite->Texture()->Pixels().At(r.x + r.w / 2, r.y + r.h / 2);
    c = {c.r * px.r / 255.f, c.g * px.g / 255.f, c.b * px.b / 255.f, c.a};
  }
  return c;
}

class LookFiguresTest : public PrefabTest {
 protected:
  void TearDown() override {
    eng::UiText::SetScale(1);
    eng::DeviceInfo::SetLanguageOverride("");
    PrefabTest::TearDown();
  }
};

TEST_F(LookFiguresTest, TextsStandOutFromWhatIsBehindThem) {
  struct Case {
    const char* prefab;
    const char* text;
    const char* backdrop;
    double least;
  };
  const Case cases[] = {
      {"Mixing/MixColorUI", "Progress/Percent", "ConfirmMenu/Card", 4.5},
      {"Mixing/MixColorUI", "Progress/Percent", "Background", 4.5},
      {"Mixing/MixColorUI", "Progress/Title", "ConfirmMenu/Card", 4.5},
      {"Mixing/MixColorUI", "Wish/Hint", "Wish", 4.5},
      {"Screens/RoleFinishUI", "Panel/MatchRate/Art/Rate", "Panel/MatchRate/Art", 3},
      {"Screens/RoleFinishUI", "Panel/MatchRate/Art/Title", "Panel/MatchRate/Art", 4.5},
      {"Mixing/MixColorUI", "ColorMenu/Match/Percent", "Background", 4.5},
      {"Mixing/MixColorUI", "ColorMenu/Reset/Label", "ColorMenu/Reset", 4.5},
      {"Mixing/MixColorUI", "ColorMenu/Confirm/Label", "ColorMenu/Confirm", 4.5},
      {"Screens/TaskUI", "Panel/Header/Level", "Panel/Header", 4.5},
      {"Screens/SettingUI", "SettingUI_window/ReduceMotion/Label", "SettingUI_window", 4.5},
      {"Screens/RoleFinishUI", "Panel/Info/Text", "Panel/Info", 4.5},
      {"Screens/RoleFinishUI", "Panel/BtnRetry/Label", "Panel/BtnRetry", 3},
      {"Screens/HomePageUI", "LevelBadge/Level", "LevelBadge", 4.5},
      {"Screens/HomePageUI", "LevelBadge/Stars", "LevelBadge", 4.5},
      {"Screens/StepsDescriptionUI", "Banner/Text", "Banner", 4.5},
      {"Screens/GuidePanelUI", "Card/Text", "Card", 4.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + ": " + c.text + " on " + c.backdrop);
    eng::GameObject* root = Build(c.prefab);
    ASSERT_NE(root, nullptr);
    eng::GameObject* text = root->Find(c.text);
    eng::GameObject* backdrop = root->Find(c.backdrop);
    ASSERT_TRUE(text && backdrop);
    const auto* label = text->GetComponent<eng::UiText>();
    const auto* image = backdrop->GetComponent<eng::UiImage>();
    ASSERT_TRUE(label && image);
    // The text lies on its backdrop, so that is what is behind it.
    const eng::Rect t = text->GetComponent<eng::RectTransform>()->CanvasRect();
    const eng::Rect b = backdrop->GetComponent<eng::RectTransform>()->CanvasRect();
    EXPECT_TRUE(b.Contains(t.x + t.w / 2, t.y + t.h / 2));
    EXPECT_GE(Contrast(label->GetColor(), BackdropColour(*image)), c.least);
    root->Parent()->Destroy();
    world->Tick(kDt);
  }
}

TEST_F(LookFiguresTest, PicturesKeepClearOfTheScreensSides) {
  constexpr float kSide = 64;
  struct Case {
    const char* prefab;
    const char* node;
  };
  const Case cases[] = {
      {"Screens/RoleFinishUI", "Panel/MatchRate"},
      {"Screens/RoleFinishUI", "Panel/Info"},
      {"Screens/RoleFinishUI", "Panel/BtnNext"},
      {"Screens/RoleFinishUI", "Panel/BtnRetry"},
      {"Screens/RoleFinishUI", "Panel/Stars"},
      {"Screens/HomePageUI", "LevelBadge"},
      {"Screens/TaskUI", "Panel/Header/Head"},
      {"Mixing/MixColorUI", "ColorMenu/Reset"},
      {"Mixing/MixColorUI", "ColorMenu/Match"},
      {"Mixing/MixColorUI", "ColorMenu/Confirm"},
      {"Screens/SettingUI", "SettingUI_window/ReduceMotion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + ": " + c.node);
    eng::GameObject* root = Build(c.prefab);
    ASSERT_NE(root, nullptr);
    eng::GameObject* node = root->Find(c.node);
    ASSERT_NE(node, nullptr);
    int pictures = 0;
    std::function<void(eng::GameObject*)> check = [&](eng::GameObject* o) {
      if (o->GetComponent<eng::UiImage>()) {
        ++pictures;
        const eng::Rect r = o->GetComponent<eng::RectTransform>()->CanvasRect();
        EXPECT_GE(r.x, kSide) << o->Name() << " left edge";
        EXPECT_LE(r.x + r.w, eng::Camera::kCanvasWidth - kSide) << o->Name() << " right edge";
      }
      for (size_t i = 0; i < o->ChildCount(); ++i) check(o->Child(i));
    };
    check(node);
    EXPECT_GT(pictures, 0);
    root->Parent()->Destroy();
    world->Tick(kDt);
  }
}

TEST_F(LookFiguresTest, LargeTextEnlargesTheMixingTextsInEveryLanguage) {
  struct Case {
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"English", "Wish/Hint"},
      {"ChineseSimplified", "Wish/Hint"},
      {"Thai", "Wish/Hint"},
      {"English", "Progress/Title"},
      {"ChineseSimplified", "Progress/Title"},
      {"Thai", "Progress/Title"},
      {"English", "ColorMenu/Reset/Label"},
      {"Thai", "ColorMenu/Reset/Label"},
  };
  const auto table = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt");
  ASSERT_TRUE(table);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.text);
    eng::DeviceInfo::SetLanguageOverride(c.language);
    eng::GameObject* managers = eng::GameObject::Create("Managers");
    ASSERT_TRUE(managers->AddComponent<GPLocalizeMgr>()->OnInit(*table));
    eng::UiText::SetScale(1);
    eng::GameObject* root = Build("Mixing/MixColorUI");
    ASSERT_NE(root, nullptr);
    // The texts take their language when they start.
    world->Tick(kDt);
    const auto* label = root->Find(c.text)->GetComponent<eng::UiText>();
    ASSERT_FALSE(label->Text().empty());
    if (std::string(c.language) != "English") {
      EXPECT_GE(static_cast<unsigned char>(label->Text()[0]), 0x80) << "in its language: " << label->Text();
    }
    const eng::Vec2 box = root->Find(c.text)->GetComponent<eng::RectTransform>()->Size();
    const int w = static_cast<int>(box.x), h = static_cast<int>(box.y);
    ASSERT_EQ(label->FittedSize(w, h), label->FontSize()) << "at the usual size it fits its box";
    eng::UiText::SetScale(1.25f);
    EXPECT_GE(label->FittedSize(w, h), label->FontSize() * 1.2) << "\"" << label->Text() << "\" in " << w << " x " << h;
    root->Parent()->Destroy();
    managers->Destroy();
    world->Tick(kDt);
  }
}

TEST_F(LookFiguresTest, TextsFitTheirBoxesAndLargeTextEnlargesThemInEveryLanguage) {
  // Titles (24 sp and up) are large already: they need only fit.
  constexpr int kTitleSize = 84;
  struct Case {
    const char* prefab;
    const char* text;
    // What the screen writes there: a key of the text table ("{0}" a three-figure number), or "=" and
    // the text itself; empty when the prefab names its own key.
    const char* shown;
  };
  const Case cases[] = {
      {"Mixing/MixColorUI", "ColorMenu/Match/Percent", "=100%"},
      {"Mixing/MixColorUI", "ColorMenu/Reset/Label", ""},
      {"Mixing/MixColorUI", "ColorMenu/Confirm/Label", ""},
      {"Screens/TaskUI", "Panel/Header/Level", "ID_436"},
      {"Screens/TaskUI", "Panel/Header/Title", ""},
      {"Screens/SettingUI", "SettingUI_window/ReduceMotion/Label", ""},
      {"Screens/RoleFinishUI", "Panel/Info/Text", "ID_164"},
      {"Screens/RoleFinishUI", "Panel/Info/Text", "ID_165"},
      {"Screens/RoleFinishUI", "Panel/Info/Text", "ID_433"},
      {"Screens/RoleFinishUI", "Panel/Info/Text", "ID_434"},
      {"Screens/RoleFinishUI", "Panel/BtnRetry/Label", ""},
      {"Screens/HomePageUI", "LevelBadge/Level", "ID_436"},
      {"Screens/HomePageUI", "LevelBadge/Stars", "=360"},
      {"Screens/StepsDescriptionUI", "Banner/Text", "ID_440"},
      {"Screens/GuidePanelUI", "Card/Text", "ID_440"},
  };
  const auto table = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt");
  ASSERT_TRUE(table);
  for (const char* language : {"English", "ChineseSimplified", "Thai"}) {
    eng::DeviceInfo::SetLanguageOverride(language);
    eng::GameObject* managers = eng::GameObject::Create("Managers");
    auto* texts = managers->AddComponent<GPLocalizeMgr>();
    ASSERT_TRUE(texts->OnInit(*table));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + ": " + c.prefab + " " + c.text + " " + c.shown);
      eng::UiText::SetScale(1);
      eng::GameObject* root = Build(c.prefab);
      ASSERT_NE(root, nullptr);
      // The texts take their language when they start.
      world->Tick(kDt);
      eng::GameObject* node = root->Find(c.text);
      ASSERT_NE(node, nullptr);
      auto* label = node->GetComponent<eng::UiText>();
      const std::string shown = c.shown;
      if (shown.starts_with("=")) {
        label->SetText(shown.substr(1));
      } else if (!shown.empty()) {
        std::string text = texts->GetLocalizedValue(shown);
        if (const size_t slot = text.find("{0}"); slot != std::string::npos) text.replace(slot, 3, "120");
        label->SetText(text);
        label->SetFont(texts->CurFont());
      }
      ASSERT_FALSE(label->Text().empty());
      const eng::Vec2 box = node->GetComponent<eng::RectTransform>()->Size();
      const int w = static_cast<int>(box.x), h = static_cast<int>(box.y);
      EXPECT_LE(label->PreferredHeight(), box.y) << "\"" << label->Text() << "\" is cut off in " << w << " x " << h;
      eng::UiText::SetScale(1.25f);
      if (label->FontSize() < kTitleSize) {
        EXPECT_GE(label->FittedSize(w, h), label->FontSize() * 1.2)
            << "\"" << label->Text() << "\" in " << w << " x " << h;
      }
      root->Parent()->Destroy();
      world->Tick(kDt);
    }
    managers->Destroy();
    world->Tick(kDt);
  }
}

TEST_F(LookFiguresTest, ControlsShownSideBySideKeepAFingersGapBetweenThem) {
  constexpr float kGap = 28;
  struct Case {
    const char* prefab;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {"Mixing/MixColorUI", "ColorMenu/Reset", "ColorMenu/Confirm"},
      {"Mixing/MixColorUI", "ColorMenu/Colour1", "ColorMenu/Colour2"},
      {"Mixing/MixColorUI", "ColorMenu/Colour2", "ColorMenu/Colour3"},
      {"Screens/SettingUI", "SettingUI_window/LargeText/Toggle", "SettingUI_window/ReduceMotion/Toggle"},
      {"Screens/SettingUI", "SettingUI_window/ReduceMotion/Toggle", "SettingUI_window/BtnPrivacy"},
      {"Screens/SettingUI", "SettingUI_window/BtnPrivacy", "SettingUI_window/BtnService"},
      {"Screens/HomePageUI", "BtnStart", "BtnGallery"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + ": " + c.a + " and " + c.b);
    eng::GameObject* root = Build(c.prefab);
    ASSERT_NE(root, nullptr);
    eng::GameObject* a = root->Find(c.a);
    eng::GameObject* b = root->Find(c.b);
    ASSERT_TRUE(a && b);
    const eng::Rect ra = a->GetComponent<eng::RectTransform>()->CanvasRect();
    const eng::Rect rb = b->GetComponent<eng::RectTransform>()->CanvasRect();
    // The gap along whichever axis separates them.
    const float across = std::max(rb.x - (ra.x + ra.w), ra.x - (rb.x + rb.w));
    const float along = std::max(rb.y - (ra.y + ra.h), ra.y - (rb.y + rb.h));
    EXPECT_GE(std::max(across, along), kGap);
    root->Parent()->Destroy();
    world->Tick(kDt);
  }
}

}  // namespace
}  // namespace parlor
