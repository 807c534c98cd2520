#pragma once
#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_text.h"

namespace parlor {

// The game scene's own consent dialog: its four texts in the player's language, and its answer passed
// on to the ad manager. It waits hidden beside the screens and asks on the home page when the start-up
// could not (the player skipped before the ad side answered).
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
  // Asks the consent question while `page` stays shown, once the ad side has started, when consent is
  // needed and no dialog has been answered in this run.
  static void AskWhileShown(eng::GameObject* page);

  static void RegisterPrefabType();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The page the question waits on; empty when nothing waits.
  static inline eng::Handle<eng::GameObject> askingOn_;
};

}  // namespace parlor
