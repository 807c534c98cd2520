#pragma once
#include <string>

#include "platform/base/handle.h"
#include "platform/base/ui_event.h"
#include "platform/input/text_input.h"
#include "platform/ui/selectable.h"

namespace eng {

class GameObject;
class UiImage;
class UiText;

// A one-line field for typed text. A tap focuses it: the host starts text input (the input method,
// the on-screen keyboard where there is one) and typed, composed or pasted text goes in at the
// caret; backspace and delete take one character, the arrows, home and end move the caret, enter
// submits. A press anywhere else ends the editing. While an input method composes, its text shows
// underlined at the caret. The placeholder shows while the field is empty. `characterLimit`
// (0: none) counts characters, not bytes; line breaks and other control characters are dropped.
class InputField : public Selectable {
 public:
  const std::string& Text() const { return text_; }
  // Sets the text (cut at the limit) and puts the caret at its end.
  void SetText(const std::string& utf8);
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  void SetTextComponent(UiText* text);
  void SetPlaceholder(GameObject* placeholder);
  void SetCaretColor(Color color) { caretColor_ = color; }

  bool IsFocused() const;
  void Focus();
  void Unfocus();
  // The caret in characters from the start, and the input method's unfinished text.
  int CaretPosition() const { return caret_; }
  const std::string& Composition() const { return composition_; }

  UiEvent<std::string>& OnValueChanged() { return onValueChanged_; }
  UiEvent<std::string>& OnSubmit() { return onSubmit_; }

  // One keyboard or input method event, as if typed into this field.
  void Apply(const TextEvent& event);

  // The field that has focus, if any.
  static InputField* Focused();
  // The screen controls' UI phase: a press outside the focused field ends its editing, and the
  // queued text events go to the focused field (they are dropped when none has focus).
  static void PointerPressed(Selectable* pressed);
  static void DeliverText();
  static void RegisterPrefabType();

 protected:
  void OnClick() override { Focus(); }
  void Update() override;
  void OnDisable() override;

 private:
  void Insert(std::u32string text);
  void Changed();
  void Refresh();
  GameObject* MakeMark(const char* name);

  std::string text_;
  std::u32string chars_;
  int caret_ = 0;
  std::string composition_;
  int compositionCursor_ = 0;
  int characterLimit_ = 0;
  Color caretColor_{0.25f, 0.2f, 0.3f, 1};
  Handle<UiText> textComponent_;
  Handle<GameObject> placeholder_;
  Handle<GameObject> caretMark_, underline_;
  double focusedAt_ = 0;
  bool dirty_ = true;
  UiEvent<std::string> onValueChanged_, onSubmit_;
  static inline Handle<InputField> focused_;
};

}  // namespace eng
