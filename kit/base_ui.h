#pragma once
#include "kit/arg_tuple.h"
#include "platform/scene/component.h"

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

 private:
  bool isCache_ = true;
};

}  // namespace parlor
