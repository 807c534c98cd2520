#pragma once
#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_text.h"

namespace parlor {

// The game scene's own consent dialog: its four texts in the player's language, and its answer passed
// on to the ad manager. Nothing in the game opens it yet; it waits hidden beside the screens.
class GDPRmgr : public eng::Component {
 public:
  // The first consent dialog made; later ones leave it in place.
  static inline eng::Handle<GDPRmgr> instance;

  eng::Handle<eng::GameObject> GDPRDialog;
  eng::Handle<eng::UiText> topText, middleText, downText, btnText;

  // The answer of the dialog's buttons: true for consent, false for refusal.
  void OnClickGDPRBtn(bool status);
  // Sets the language's font on the four texts and fills them from the text table.
  void InitText();
  void Show();

  static void RegisterPrefabType();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace parlor
