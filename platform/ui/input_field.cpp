#include "platform/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/base/utf8.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/prefab_fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace eng {
namespace {

// Half of a blink: the caret shows for 0.53 s and hides for 0.53 s, a cycle of 1.06 s.
constexpr double kBlinkSeconds = 0.53;
constexpr float kCaretWidth = 5;

// Drops control characters, line breaks and tabs among them, so "a", newline, "b" becomes "ab".
std::u32string Printable(std::u32string text) {
  std::erase_if(text, [](char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); });
  return text;
}

}  // namespace

namespace {

// An input field as prefab data describes it; textComponent and placeholder are paths to other nodes.
struct InputFieldDef {
  bool interactable = true;
  int characterLimit = 0;
  Color caretColor{0.25f, 0.2f, 0.3f, 1};
  std::string text;
  std::string textComponent;
  std::string placeholder;
};

const PrefabFields<InputFieldDef>& InputFieldFields() {
  using F = PrefabFields<InputFieldDef>;
  static const F fields = {
      F::Member("interactable", &InputFieldDef::interactable),
      F::Member("characterLimit", &InputFieldDef::characterLimit),
      F::Member("caretColor", &InputFieldDef::caretColor),
      F::Member("text", &InputFieldDef::text),
      F::Member("textComponent", &InputFieldDef::textComponent),
      F::Member("placeholder", &InputFieldDef::placeholder),
  };
  return fields;
}

}  // namespace

void InputField::RegisterPrefabType() {
  ComponentTypes::Register(
      "InputField",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker& linker) {
        auto* field = node.AddComponent<InputField>();
        const InputFieldDef def = InputFieldFields().Read(fields);
        field->SetInteractable(def.interactable);
        field->SetCharacterLimit(def.characterLimit);
        field->SetCaretColor(def.caretColor);
        field->SetText(def.text);
        if (!def.textComponent.empty())
          linker.Later(&node, def.textComponent,
                       [field](GameObject* g) { field->SetTextComponent(g->GetComponent<UiText>()); });
        if (!def.placeholder.empty())
          linker.Later(&node, def.placeholder, [field](GameObject* g) { field->SetPlaceholder(g); });
      },
      InputFieldFields().Names());
}

// Goes through Insert, so the filter and the limit apply and the caret ends behind the text.
// Setting the text already held does not call the listeners.
void InputField::SetText(const std::string& utf8) {
  chars_.clear();
  caret_ = 0;
  Insert(Utf8::Decode(utf8));
}

// Zero or less means no limit. A lower limit cuts characters from the end and pulls the caret back
// with them.
void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  if (characterLimit_ > 0 && static_cast<int>(chars_.size()) > characterLimit_) {
    chars_.resize(static_cast<size_t>(characterLimit_));
    caret_ = std::min(caret_, characterLimit_);
    Changed();
  }
}

void InputField::SetTextComponent(UiText* text) {
  textComponent_ = Handle<UiText>(text);
  dirty_ = true;
}

void InputField::SetPlaceholder(GameObject* placeholder) {
  placeholder_ = Handle<GameObject>(placeholder);
  dirty_ = true;
}

InputField* InputField::Focused() { return focused_.Get(); }

bool InputField::IsFocused() const { return focused_.Get() == this; }

void InputField::Focus() {
  if (IsFocused() || !IsInteractable()) return;
  // The old field lets go first: its Unfocus stops text input, which would otherwise end the input
  // started below.
  if (InputField* old = focused_.Get()) old->Unfocus();
  focused_ = Handle<InputField>(this);
  focusedAt_ = Time::Now();
  const RectTransform* rect = gameObject()->GetComponent<RectTransform>();
  TextInput::Start(rect ? rect->CanvasRect() : Rect{});
  dirty_ = true;
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  focused_ = nullptr;
  composition_.clear();
  TextInput::Stop();
  dirty_ = true;
  // Refreshes now, not at the next Update, so the dropped composition leaves the visible text at
  // once.
  Refresh();
}

// A press on anything but the focused field, null included, ends its focus.
void InputField::PointerPressed(Selectable* pressed) {
  InputField* field = focused_.Get();
  if (field && field != pressed) field->Unfocus();
}

void InputField::DeliverText() {
  // Events are taken even when no field has focus, so old typing does not reach a field focused
  // later. Focus is looked up for each event because a listener may move it.
  while (!TextInput::Empty()) {
    const TextEvent event = TextInput::Take();
    if (InputField* field = focused_.Get()) field->Apply(event);
  }
}

void InputField::Apply(const TextEvent& event) {
  const int size = static_cast<int>(chars_.size());
  switch (event.kind) {
    case TextEvent::Kind::Text:
      composition_.clear();
      Insert(Utf8::Decode(event.text));
      break;
    case TextEvent::Kind::Composition:
      // Each composition event replaces the one before. It is only displayed; chars_ changes when
      // a Text event commits the result.
      composition_ = Utf8::Encode(Printable(Utf8::Decode(event.text)));
      compositionCursor_ = std::max(0, event.cursor);
      dirty_ = true;
      break;
    case TextEvent::Kind::Key:
      // While the input method composes, the keys are its own.
      if (!composition_.empty()) break;
      // With the caret at 3, Backspace erases character 2 and leaves the caret at 2; Delete erases
      // character 3 and the caret stays.
      if (event.key == TextKey::Backspace && caret_ > 0) {
        chars_.erase(static_cast<size_t>(--caret_), 1);
        Changed();
      } else if (event.key == TextKey::Delete && caret_ < size) {
        chars_.erase(static_cast<size_t>(caret_), 1);
        Changed();
      } else if (event.key == TextKey::Left || event.key == TextKey::Right || event.key == TextKey::Home ||
                 event.key == TextKey::End) {
        caret_ = event.key == TextKey::Home  ? 0
                 : event.key == TextKey::End ? size
                                             : std::clamp(caret_ + (event.key == TextKey::Left ? -1 : 1), 0, size);
        dirty_ = true;
      } else if (event.key == TextKey::Enter) {
        // Enter only reports the text; the field keeps its focus and contents.
        onSubmit_.Invoke(text_);
      }
      break;
  }
  // Typing shows the caret at once.
  focusedAt_ = Time::Now();
}

// With a limit of 10 and 8 characters held, typing 5 inserts the first 2 at the caret and drops
// the rest.
void InputField::Insert(std::u32string text) {
  text = Printable(std::move(text));
  if (characterLimit_ > 0)
    text.resize(
        std::min(text.size(), static_cast<size_t>(std::max(0, characterLimit_ - static_cast<int>(chars_.size())))));
  chars_.insert(static_cast<size_t>(caret_), text);
  caret_ += static_cast<int>(text.size());
  Changed();
}

void InputField::Changed() {
  std::string now = Utf8::Encode(chars_);
  dirty_ = true;
  // Listeners hear only real changes. text_ is updated before they are called, so one that sets
  // the same text again stops here instead of recursing.
  if (now == text_) return;
  text_ = std::move(now);
  onValueChanged_.Invoke(text_);
}

void InputField::Update() {
  if (dirty_) Refresh();
  if (GameObject* mark = caretMark_.Get()) {
    // Blinks while focused, starting visible.
    const bool on = IsFocused() && std::fmod(Time::Now() - focusedAt_, 2 * kBlinkSeconds) < kBlinkSeconds;
    if (mark->ActiveSelf() != on) mark->SetActive(on);
  }
}

// Without this, a disabled field would keep the focus and go on receiving typed text.
void InputField::OnDisable() { Unfocus(); }

// Needs a text component, which Refresh checks first. The mark is a child of the text, anchored at
// the middle of its left edge, so its x position is a text width. It takes no raycasts and starts
// hidden.
GameObject* InputField::MakeMark(const char* name) {
  UiText* text = textComponent_.Get();
  GameObject* mark = GameObject::Create(name, text->gameObject());
  auto* rect = mark->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0.5f}, {0, 0.5f});
  rect->SetPivot({0, 0.5f});
  auto* image = mark->AddComponent<UiImage>();
  image->SetRaycastTarget(false);
  mark->SetActive(false);
  return mark;
}

void InputField::Refresh() {
  dirty_ = false;
  UiText* text = textComponent_.Get();
  if (!text) return;
  if (!caretMark_) caretMark_ = Handle<GameObject>(MakeMark("Caret"));
  if (!underline_) underline_ = Handle<GameObject>(MakeMark("Composition"));

  // What shows: the text with the composition at the caret, from the first character that lets
  // the caret stay inside the box.
  const std::u32string composing = Utf8::Decode(composition_);
  std::u32string shown = chars_;
  shown.insert(static_cast<size_t>(caret_), composing);
  // The cursor is clamped because it may lie past the composition, for instance after Printable
  // removed characters. With the caret at 4 and a cursor of 2 the caret is drawn at 6.
  const int caretAt = caret_ + std::min(compositionCursor_, static_cast<int>(composing.size()));
  const float boxWidth = text->gameObject()->GetComponent<RectTransform>()
                             ? text->gameObject()->GetComponent<RectTransform>()->Size().x
                             : 0;
  auto width = [&](size_t from, size_t to) {
    return to > from ? text->WidthOf(Utf8::Encode(shown.substr(from, to - from))) : 0.f;
  };
  size_t first = 0;
  // Drops leading characters until the text before the caret plus the caret itself fits: in a box
  // 100 wide that text may take 95. Text behind the caret is not measured.
  while (first < static_cast<size_t>(caretAt) && width(first, static_cast<size_t>(caretAt)) + kCaretWidth > boxWidth)
    ++first;
  text->SetText(Utf8::Encode(shown.substr(first)));

  // A composition also hides the placeholder, as shown includes it.
  if (GameObject* placeholder = placeholder_.Get()) placeholder->SetActive(shown.empty());
  const float height = static_cast<float>(text->FontSize()) * 1.15f;
  if (auto* caretRect = caretMark_->GetComponent<RectTransform>()) {
    caretRect->SetAnchoredPosition({width(first, static_cast<size_t>(caretAt)), 0});
    caretRect->SetSizeDelta({kCaretWidth, height});
    caretMark_->GetComponent<UiImage>()->SetColor(caretColor_);
  }
  // When the view starts inside the composition, the underline starts there too: with the caret at
  // 4 and first at 6 it begins at 6.
  const size_t compositionStart = static_cast<size_t>(std::max(caret_, static_cast<int>(first)));
  const bool composingShown = !composing.empty() && IsFocused();
  if (auto* lineRect = underline_->GetComponent<RectTransform>()) {
    lineRect->SetAnchoredPosition({width(first, compositionStart), -height * 0.5f});
    lineRect->SetSizeDelta({width(compositionStart, caret_ + composing.size()), 4});
    underline_->GetComponent<UiImage>()->SetColor(caretColor_);
  }
  underline_->SetActive(composingShown);
}

}  // namespace eng
