#include <gtest/gtest.h>

#include <string>

#include "config_fixture.h"
#include "data/gp_localize_mgr.h"
#include "data/gp_localized_image.h"
#include "data/gp_localized_text.h"
#include "platform/content/prefab.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/log_capture.h"

using namespace parlor;

namespace {

constexpr const char* kTable =
    "Key\tChineseSimplified\tEnglish\tThai\n"
    "ID_1\t开始\tStart\tเริ่ม\n"
    "\n"
    "ID_2\t两行\\n文字\tTwo\\nlines\tสอง\\nบรรทัด\n";

class LocalizationTest : public ConfigTest {
 protected:
  // A fresh manager on a device with `language` (the language is read once per manager).
  GPLocalizeMgr* Manager(const std::string& language) {
    eng::DeviceInfo::SetLanguageOverride(language);
    return eng::GameObject::Create("Localize " + language)->AddComponent<GPLocalizeMgr>();
  }
  eng::SpritePtr Picture(int w, int h, const std::string& name) {
    return eng::Sprite::FromTexture(eng::Texture::Create(w, h, name), name);
  }
};

TEST_F(LocalizationTest, TheColumnFollowsTheDeviceLanguageByTheStartOfItsName) {
  struct Case {
    const char* language;
    const char* start;
    eng::Script font;
  };
  const Case cases[] = {
      {"English", "Start", eng::Script::Han},
      {"ChineseSimplified", "开始", eng::Script::Han},
      // "ChineseSimplified" begins with "Chinese".
      {"Chinese", "开始", eng::Script::Han},
      // No header begins with it: the Chinese column.
      {"ChineseTraditional", "开始", eng::Script::Latin},
      {"Thai", "เริ่ม", eng::Script::Thai},
      // No column of its own: English, in the font of the other languages.
      {"French", "Start", eng::Script::Latin},
      {"Unknown", "Start", eng::Script::Latin},
  };
  for (const Case& c : cases) {
    GPLocalizeMgr* texts = Manager(c.language);
    ASSERT_TRUE(texts->OnInit(kTable)) << c.language;
    EXPECT_TRUE(texts->GetIsReady());
    EXPECT_EQ(texts->GetLocalizedValue("ID_1"), c.start) << c.language;
    EXPECT_EQ(texts->CurFont(), c.font) << c.language;
  }
}

TEST_F(LocalizationTest, LineBreaksMissingKeysAndTheLanguageKeptForTheRun) {
  GPLocalizeMgr* texts = Manager("English");
  ASSERT_TRUE(texts->OnInit(kTable));
  LogCapture log;
  EXPECT_EQ(texts->GetLocalizedValue("ID_2"), "Two\nlines");
  EXPECT_EQ(texts->GetLocalizedValue("ID_999"), "");
  EXPECT_TRUE(log.lines.empty()) << "a missing key is not logged";
  eng::DeviceInfo::SetLanguageOverride("Thai");
  EXPECT_EQ(texts->systemLanguage(), "English");
  // A file with CR LF line ends shows no carriage return in any text.
  ASSERT_TRUE(texts->OnInit("Key\tEnglish\r\nID_1\tStart\r\n"));
  EXPECT_EQ(texts->GetLocalizedValue("ID_1"), "Start");
}

TEST_F(LocalizationTest, ARepeatedKeyOrAMissingCellFailsButKeepsTheLinesBefore) {
  struct Case {
    const char* table;
    const char* fault;
  };
  const Case cases[] = {
      {"Key\tChineseSimplified\tEnglish\nID_1\ta\tStart\nID_1\tb\tAgain\n",
       "line 3 (ID_1): the key is already on line 2"},
      {"Key\tChineseSimplified\tEnglish\nID_1\ta\tStart\nID_2\tonly Chinese\n",
       "line 3 (ID_2): has no text for English"},
  };
  for (const Case& c : cases) {
    GPLocalizeMgr* texts = Manager("English");
    std::string fault;
    EXPECT_FALSE(texts->OnInit(c.table, &fault));
    EXPECT_FALSE(texts->GetIsReady());
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    EXPECT_EQ(texts->GetLocalizedValue("ID_1"), "Start");
  }
}

TEST_F(LocalizationTest, ALocalizedTextTakesTheTableTextOnlyOnceTheTableIsReady) {
  eng::DeviceInfo::SetLanguageOverride("English");
  localize = eng::GameObject::Create("Localize")->AddComponent<GPLocalizeMgr>();
  const eng::Prefab::Json node = eng::Prefab::Json::parse(R"({"name": "Label", "components": [
      {"type": "Text", "text": "from the scene"}, {"type": "GPLocalizedText", "key": "ID_1"}]})");
  std::vector<std::string> errors;
  GPLocalizedText::RegisterPrefabType();
  eng::GameObject* early = eng::Prefab::Build(node, nullptr, "test", errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  Frames(1);
  EXPECT_EQ(early->GetComponent<eng::UiText>()->Text(), "from the scene");
  ASSERT_TRUE(localize->OnInit(kTable));
  eng::GameObject* late = eng::Prefab::Build(node, nullptr, "test", errors);
  Frames(1);
  EXPECT_EQ(late->GetComponent<eng::UiText>()->Text(), "Start");
  EXPECT_EQ(early->GetComponent<eng::UiText>()->Text(), "from the scene");
}

// The language's font reaches the control, so English is drawn in the Chinese font as on the phone.
TEST_F(LocalizationTest, ALocalizedTextTakesTheLanguagesFont) {
  struct Case {
    const char* language;
    eng::Script font;
  };
  for (const Case& c :
       {Case{"English", eng::Script::Han}, Case{"Thai", eng::Script::Thai}, Case{"French", eng::Script::Latin}}) {
    localize = Manager(c.language);
    eng::GameObject* label = eng::GameObject::Create("Label");
    auto* text = label->AddComponent<eng::UiText>();
    label->AddComponent<GPLocalizedText>()->key = "ID_1";
    Frames(1);
    EXPECT_EQ(text->Font(), c.font) << c.language;
    eng::TextStyle style;
    style.font = text->Font();
    EXPECT_EQ(eng::TextRenderer::Layout("Start 1", style, 0).at(0).runs.at(0).script, c.font) << c.language;
  }
}

TEST_F(LocalizationTest, ALocalizedImageShowsTheChinesePictureOnEveryChineseDeviceAtItsOwnSize) {
  struct Case {
    const char* language;
    bool chinese;
  };
  for (const Case& c : {Case{"ChineseTraditional", true}, Case{"ChineseSimplified", true}, Case{"English", false}}) {
    localize = Manager(c.language);
    eng::GameObject* object = eng::GameObject::Create("Title");
    object->AddComponent<eng::RectTransform>();
    auto* image = object->AddComponent<eng::UiImage>();
    auto* localized = object->AddComponent<GPLocalizedImage>();
    localized->cnImg = Picture(40, 20, "cn");
    localized->enImg = Picture(64, 16, "en");
    Frames(1);
    ASSERT_TRUE(image->GetSprite()) << c.language;
    EXPECT_EQ(image->GetSprite()->Name(), c.chinese ? "cn" : "en") << c.language;
    const eng::Vec2 size = object->GetComponent<eng::RectTransform>()->SizeDelta();
    EXPECT_EQ(size.x, c.chinese ? 40 : 64) << c.language;
    EXPECT_EQ(size.y, c.chinese ? 20 : 16) << c.language;
    object->DestroyImmediate();
  }
}

}  // namespace
