#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/text_input.h"
#include "platform/scene/game_time.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

using namespace eng;

namespace {

// Two text fields on a canvas (name at y 1500, ID at y 1200), each with a text and a placeholder, and
// the pointer and the keyboard driven by hand.
class InputFieldTest : public testing::Test {
 protected:
  InputFieldTest() : ui(world) {
    world.MakeCurrent();
    Input::Reset();
    TextInput::Reset();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->SetSizeDelta({1440, 2560});
    name = Field("Name", 1500);
    id = Field("Id", 1200);
  }
  ~InputFieldTest() override {
    Input::Reset();
    TextInput::Reset();
  }

  InputField* Field(const char* fieldName, float y) {
    GameObject* o = GameObject::Create(fieldName, canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({720, y});
    rect->SetSizeDelta({1000, 168});
    o->AddComponent<UiImage>();
    auto* field = o->AddComponent<InputField>();
    GameObject* text = GameObject::Create("Text", o);
    auto* textRect = text->AddComponent<RectTransform>();
    textRect->SetAnchors({0, 0}, {1, 1});
    textRect->SetSizeDelta({-80, 0});
    auto* label = text->AddComponent<UiText>();
    label->SetFontSize(56);
    label->SetWrap(false);
    label->SetAlignment(TextAnchor::MiddleLeft);
    GameObject* placeholder = GameObject::Create("Placeholder", o);
    placeholder->AddComponent<RectTransform>();
    placeholder->AddComponent<UiText>()->SetText("type here");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    return field;
  }
  void Tap(Vec2 at) {
    Input::QueuePointer(at, true);
    Input::QueuePointer(at, false);
    Frames(2);
  }
  void Type(const std::string& text) {
    TextInput::QueueText(text);
    Frames(1);
  }
  void Key(TextKey key, int times = 1) {
    for (int i = 0; i < times; ++i) TextInput::QueueKey(key);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1 / 60.f);
  }
  const std::string& Shown(InputField* field) {
    return field->gameObject()->Find("Text")->GetComponent<UiText>()->Text();
  }
  bool PlaceholderShown(InputField* field) { return field->gameObject()->Find("Placeholder")->ActiveSelf(); }

  World world;
  UiSystem ui;
  GameObject* canvas = nullptr;
  InputField* name = nullptr;
  InputField* id = nullptr;
};

TEST_F(InputFieldTest, ATapFocusesAndTypedTextGoesToThatFieldOnly) {
  Type("lost");
  EXPECT_EQ(name->Text(), "");
  EXPECT_FALSE(TextInput::Wanted());
  EXPECT_TRUE(PlaceholderShown(name));

  Tap({720, 1500});
  EXPECT_TRUE(name->IsFocused());
  EXPECT_TRUE(TextInput::Wanted());
  EXPECT_EQ(TextInput::Area().y, 1500 - 84);
  Type("张");
  Type("三 Li");
  EXPECT_EQ(name->Text(), "张三 Li");
  EXPECT_EQ(Shown(name), "张三 Li");
  EXPECT_FALSE(PlaceholderShown(name));

  Tap({720, 1200});
  EXPECT_FALSE(name->IsFocused());
  EXPECT_TRUE(id->IsFocused());
  Type("1101");
  EXPECT_EQ(id->Text(), "1101");
  EXPECT_EQ(name->Text(), "张三 Li");

  // A press on nothing ends the editing; what comes next is dropped.
  Tap({20, 20});
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_FALSE(TextInput::Wanted());
  Type("9");
  EXPECT_EQ(id->Text(), "1101");
}

TEST_F(InputFieldTest, EditingGoesByCharacterNotByte) {
  Tap({720, 1500});
  Type("王小明");
  Key(TextKey::Backspace);
  EXPECT_EQ(name->Text(), "王小");
  EXPECT_EQ(name->CaretPosition(), 2);
  Key(TextKey::Left);
  Type("a");
  EXPECT_EQ(name->Text(), "王a小");
  Key(TextKey::Home);
  Key(TextKey::Delete);
  EXPECT_EQ(name->Text(), "a小");
  Key(TextKey::End);
  Key(TextKey::Backspace, 5);
  EXPECT_EQ(name->Text(), "");
  EXPECT_TRUE(PlaceholderShown(name));
  // Broken bytes stand as one replacement character each, never as half a character.
  Type("x\xE7\x8E");
  EXPECT_EQ(name->Text(), "x\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndPasteDropsLineBreaks) {
  id->SetCharacterLimit(18);
  Tap({720, 1200});
  Type("110105\r\n19491231\t002X999");
  EXPECT_EQ(id->Text(), "11010519491231002X");
  Type("1");
  EXPECT_EQ(id->Text().size(), 18u);

  name->SetCharacterLimit(3);
  name->SetText("欧阳娜娜");
  EXPECT_EQ(name->Text(), "欧阳娜");
  EXPECT_EQ(name->CaretPosition(), 3);
}

TEST_F(InputFieldTest, ACompositionShowsUnderlinedAtTheCaretUntilCommitted) {
  Tap({720, 1500});
  Type("李");
  TextInput::QueueComposition("xiao", 4);
  Frames(1);
  EXPECT_EQ(name->Text(), "李");
  EXPECT_EQ(Shown(name), "李xiao");
  GameObject* underline = name->gameObject()->Find("Text/Composition");
  ASSERT_NE(underline, nullptr);
  EXPECT_TRUE(underline->ActiveSelf());
  EXPECT_GT(underline->GetComponent<RectTransform>()->SizeDelta().x, 0);
  // The input method's own keys do not edit the text underneath.
  Key(TextKey::Backspace);
  EXPECT_EQ(name->Text(), "李");
  TextInput::QueueComposition("", 0);
  TextInput::QueueText("小");
  Frames(1);
  EXPECT_EQ(name->Text(), "李小");
  EXPECT_EQ(Shown(name), "李小");
  EXPECT_FALSE(underline->ActiveSelf());
}

TEST_F(InputFieldTest, TheCaretBlinksAtItsPlaceAndStaysInsideTheBox) {
  Tap({720, 1500});
  GameObject* caret = name->gameObject()->Find("Text/Caret");
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(caret->ActiveSelf());
  const float start = caret->GetComponent<RectTransform>()->AnchoredPosition().x;
  Type("abc");
  EXPECT_GT(caret->GetComponent<RectTransform>()->AnchoredPosition().x, start);
  Frames(40);
  EXPECT_FALSE(caret->ActiveSelf());
  Frames(32);
  EXPECT_TRUE(caret->ActiveSelf());

  // Far more than fits: the text shows from where the caret stays visible.
  Type(std::string(80, 'W'));
  EXPECT_LT(Shown(name).size(), name->Text().size());
  EXPECT_LE(caret->GetComponent<RectTransform>()->AnchoredPosition().x, 920);
  Key(TextKey::Home);
  EXPECT_EQ(Shown(name).substr(0, 3), "abc");

  Tap({20, 20});
  EXPECT_FALSE(caret->ActiveSelf());
}

TEST_F(InputFieldTest, ADisabledOrHiddenFieldTakesNoText) {
  name->SetInteractable(false);
  Tap({720, 1500});
  EXPECT_FALSE(name->IsFocused());
  name->SetInteractable(true);
  Tap({720, 1500});
  ASSERT_TRUE(name->IsFocused());
  name->gameObject()->SetActive(false);
  EXPECT_FALSE(TextInput::Wanted());
  Type("x");
  EXPECT_EQ(name->Text(), "");
}

TEST_F(InputFieldTest, EnterSubmitsAndChangesAreReported) {
  std::vector<std::string> changes, submits;
  name->OnValueChanged().AddListener([&](std::string t) { changes.push_back(t); });
  name->OnSubmit().AddListener([&](std::string t) { submits.push_back(t); });
  Tap({720, 1500});
  Type("ab");
  Key(TextKey::Left);
  Key(TextKey::Enter);
  EXPECT_EQ(changes, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(submits, (std::vector<std::string>{"ab"}));
}

TEST_F(InputFieldTest, ScriptsTapAndTypeIntoAField) {
  std::string error;
  auto script = InputScript::Parse("type Canvas/Name 张 三  # a comment\nkey backspace\ntype 720 1200 1101 05\n",
                                   "form.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->commands[0].file, "张 三");
  ScriptedPointer pointer(*script, "form.txt");
  pointer.SetResolver([this](const std::string& path) -> std::optional<Vec2> {
    GameObject* o = world.Find(path);
    if (!o) return std::nullopt;
    return o->GetComponent<RectTransform>()->CanvasCenter();
  });
  world.AddHook(FramePhase::Input, [&] { pointer.Step(Time::Now()); });
  Frames(12);
  EXPECT_TRUE(pointer.Finished());
  EXPECT_FALSE(pointer.Failed()) << pointer.Error();
  EXPECT_EQ(name->Text(), "张 ");
  EXPECT_EQ(id->Text(), "1101 05");
}

TEST(InputScriptText, BadTypeAndKeyLinesNameTheFault) {
  for (const char* text : {"type Canvas/Name\n", "type\n", "key\n", "key escape\n", "key enter now\n"}) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "s.txt", error)) << text;
    EXPECT_EQ(error.rfind("s.txt:1: wrong arguments for '", 0), 0u) << error;
  }
}

}  // namespace
