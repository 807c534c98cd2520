#pragma once
#include <string>

#include "platform/scene/component.h"

namespace parlor {

// Sets the text control on the same object to the language's font and shows the text of `key` once
// the table is loaded; a text that starts before then keeps the scene's text and gets only the font.
class GPLocalizedText : public eng::Cloneable<GPLocalizedText> {
 public:
  std::string key;

  // Lets prefabs name it: {"type": "GPLocalizedText", "key": "ID_105"}.
  static void RegisterPrefabType();

 protected:
  void Start() override;
};

}  // namespace parlor
