#pragma once
#include "platform/base/delegate.h"
#include "platform/scene/component.h"

namespace parlor {

// Turns its object's "disabled" and "destroyed" moments into events others can subscribe to.
class ObservableLife : public eng::Component {
 public:
  eng::MulticastAction<> _OnDisable;
  eng::MulticastAction<> _OnDestroy;

  // An object that never woke (it was inactive, or already on its way out when this was added)
  // gets no destroy hook; its destroy event is raised as the component goes, so bindings never outlive it.
  ~ObservableLife() override {
    if (!destroyRaised_) RaiseDestroy();
  }

 protected:
  void OnDisable() override { _OnDisable.Invoke(); }
  void OnDestroy() override { RaiseDestroy(); }

 private:
  void RaiseDestroy() {
    destroyRaised_ = true;
    _OnDestroy.Invoke();
  }
  bool destroyRaised_ = false;
};

}  // namespace parlor
