#pragma once

namespace parlor {

// The phone's back button (Esc or the back key in a window): it closes the top dialog; in a level it
// asks before going home; on the home page it asks before quitting. Transitions (unlock, loading)
// let it pass, and so does a full-screen ad while it is up.
class BackButton {
 public:
  static void Press();
};

}  // namespace parlor
