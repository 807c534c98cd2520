#include "mixing/board_color_aid.h"

#include <string>

#include "data/color_name.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/player_options.h"

namespace parlor {
namespace {

using eng::GameObject;
using eng::Handle;

void Show(const Handle<GameObject>& node, bool shown) {
  if (GameObject* object = node.Get()) object->SetActive(shown);
}

void Write(const Handle<GameObject>& node, const std::string& text) {
  if (auto* label = node ? node->GetComponent<eng::UiText>() : nullptr) label->SetText(text);
}

}  // namespace

void BoardColorAid::Bind(const GameObject& board) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // Node names count from 1 and the arrays from 0: i = 0 stands for "Colour1" and "Drop1".
    const std::string button = "ColorMenu/Colour" + std::to_string(i + 1) + "/";
    buttons_[i].symbol = Handle<GameObject>(board.Find(button + "Symbol"));
    buttons_[i].name = Handle<GameObject>(board.Find(button + "Name"));
    drops_[i] = Handle<GameObject>(board.Find("Progress/Mix/Drop" + std::to_string(i + 1)));
  }
  mixName_ = Handle<GameObject>(board.Find("Progress/Mix/Name"));
}

void BoardColorAid::ShowBaseColors(const std::array<eng::Color, 3>& colors) {
  const bool on = PlayerOptions::ColorBlindAid();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Show(buttons_[i].symbol, on);
    Show(buttons_[i].name, on);
    if (on) Write(buttons_[i].name, ColorName::Localized(colors[i]));
  }
}

void BoardColorAid::ShowMix(const std::vector<int>& drops, eng::Color mixed) {
  const bool on = PlayerOptions::ColorBlindAid();
  Show(mixName_, on);
  if (on) Write(mixName_, ColorName::Localized(mixed));
  for (size_t i = 0; i < drops_.size(); ++i) {
    // A place without a drop gets -1 and is hidden, as is an index outside the three buttons.
    // Drops {2, 0} put the third button's symbol in the first place and the first button's in the
    // second, and hide the third place.
    const int colour = i < drops.size() ? drops[i] : -1;
    const bool shown = on && colour >= 0 && colour < 3;
    Show(drops_[i], shown);
    if (!shown) continue;
    // A drop wears the symbol of the button it came from.
    auto* mark = drops_[i]->GetComponent<eng::UiImage>();
    GameObject* source = buttons_[colour].symbol.Get();
    auto* sourceMark = source ? source->GetComponent<eng::UiImage>() : nullptr;
    if (mark && sourceMark) mark->SetSprite(sourceMark->GetSprite());
  }
}

}  // namespace parlor
