#pragma once
#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "kit/arg_tuple.h"
#include "kit/singleton.h"
#include "platform/base/delegate.h"
#include "platform/scene/component.h"

namespace parlor {

// Notifications of the game; values run on across enumerations so no two share a key.
enum class ECapture : uint16_t { OnBGBtnSelected = 0, OnBGBtnCancel = 1, End = 2 };
enum class EGallery : uint16_t { OnImgCardClick = 3 };

template <class E>
concept Notification = std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, uint16_t>;

// The notification bus: handlers per notification key, called in registration order.
class EventMgr : public Singleton<EventMgr> {
 public:
  using Action = eng::Delegate<void(ArgTuplePtr)>;

  template <Notification E>
  void RegHandler(E notification, Action action, eng::Component* bindObj = nullptr) {
    RegHandler(Key(notification), std::move(action), bindObj);
  }
  template <Notification E>
  void UnRegHandler(E notification) {
    UnRegHandler(Key(notification));
  }
  template <Notification E>
  void UnRegHandler(E notification, const Action& action) {
    UnRegHandler(Key(notification), action);
  }
  template <Notification E>
  void Notify(E notification, ArgTuplePtr msg = nullptr) {
    Notify(Key(notification), std::move(msg));
  }

  void RegHandler(uint16_t key, Action action, eng::Component* bindObj);
  void UnRegHandler(uint16_t key);
  void UnRegHandler(uint16_t key, const Action& action);
  void Notify(uint16_t key, ArgTuplePtr msg);

 private:
  friend class Singleton<EventMgr>;
  EventMgr() = default;
  template <Notification E>
  static uint16_t Key(E e) {
    return static_cast<uint16_t>(e);
  }

  std::map<uint16_t, std::vector<Action>> _allNotifyActions;
};

}  // namespace parlor
