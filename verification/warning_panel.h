#pragma once
#include "platform/base/handle.h"
#include "platform/scene/component.h"

namespace eng {
class GameObject;
}

namespace parlor {

// The age-appropriateness notice the home page opens: slides in from above when it is made and
// leaves upwards, destroyed, when closed.
class WarningPanel : public eng::Component {
 public:
  eng::Handle<eng::GameObject> allWinParent;

  void ShowPanel();
  void HidePanel();
  static void RegisterPrefabType();

 protected:
  void Start() override { ShowPanel(); }
};

}  // namespace parlor
