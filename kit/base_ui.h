#pragma once
#include <vector>

#include "kit/arg_tuple.h"
#include "platform/scene/component.h"
#include "platform/scene/tween_service.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace parlor {

// Base of every screen and dialog. A screen is set up once (OnInit hides it), then opened with an
// optional argument and closed; a closed screen stays hidden for the next open while IsCache holds,
// otherwise it is destroyed. Screens call the base versions inside their own.
class BaseUI : public eng::Component {
 public:
  virtual bool IsCache() const { return isCache_; }
  virtual void SetIsCache(bool isCache) { isCache_ = isCache; }

  virtual void OnInit();
  virtual void OnOpen(ArgTuplePtr tuple);
  virtual void OnClose();

  // Whether the screen is shown.
  bool activeSelf() const;

  // A panel of the screen slides into place with `entry`: the screen's buttons take no tap until it
  // has arrived, so a button sliding under a finger is not pressed by it. Returns `entry`.
  eng::Tween HoldTapsWhile(eng::Tween entry);
  // Whether no panel of the screen is still sliding into place.
  bool TakesTaps() const;
  // Whether a control takes taps: false while any screen it sits on is still sliding into place.
  static bool TakesTaps(const eng::GameObject* control);

 private:
  bool isCache_ = true;
  std::vector<eng::Tween> entries_;
};

}  // namespace parlor
