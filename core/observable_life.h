#pragma once
#include "platform/scene/component.h"
#include "platform/base/delegate.h"

namespace parlor {

// Turns its object's "disabled" and "destroyed" moments into events others can subscribe to.
class ObservableLife : public eng::Component {
 public:
  eng::MulticastAction<> _OnDisable;
  eng::MulticastAction<> _OnDestroy;

 protected:
  void OnDisable() override { _OnDisable.Invoke(); }
  void OnDestroy() override { _OnDestroy.Invoke(); }
};

}  // namespace parlor
