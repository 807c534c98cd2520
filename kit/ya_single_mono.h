#pragma once
#include "platform/base/handle.h"
#include "platform/scene/component.h"

namespace parlor {

// A scene manager: registers itself as the instance of T when its object is created. A later object
// of the same type takes over the registration; the handle reads null once the registered one is gone.
template <class T>
class YaSingleMono : public eng::Component {
 public:
  static inline eng::Handle<T> Ins;

 protected:
  // Derived managers that need their own creation step call this first.
  void Awake() override { Ins = eng::Handle<T>(static_cast<T*>(this)); }
};

}  // namespace parlor
