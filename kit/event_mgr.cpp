#include "kit/event_mgr.h"

#include <algorithm>

#include "kit/observable_life.h"
#include "platform/scene/game_object.h"

namespace parlor {

void EventMgr::RegHandler(uint16_t key, Action action, eng::Component* bindObj) {
  auto it = _allNotifyActions.find(key);
  if (it != _allNotifyActions.end()) {
    if (std::find(it->second.begin(), it->second.end(), action) != it->second.end()) return;
    it->second.push_back(action);
  } else {
    _allNotifyActions[key] = {action};
  }
  if (bindObj && bindObj->gameObject()) {
    auto* life = bindObj->gameObject()->GetOrAddComponent<ObservableLife>();
    life->_OnDestroy += [this, key, action] { UnRegHandler(key, action); };
  }
}

void EventMgr::UnRegHandler(uint16_t key) { _allNotifyActions.erase(key); }

void EventMgr::UnRegHandler(uint16_t key, const Action& action) {
  auto it = _allNotifyActions.find(key);
  if (it == _allNotifyActions.end()) return;
  auto& list = it->second;
  auto found = std::find(list.begin(), list.end(), action);
  if (found != list.end()) list.erase(found);
}

void EventMgr::Notify(uint16_t key, ArgTuplePtr msg) {
  // Walk by index over the live list: handlers added during the walk are called in it too.
  for (size_t i = 0;; ++i) {
    auto it = _allNotifyActions.find(key);
    if (it == _allNotifyActions.end() || i >= it->second.size()) return;
    Action action = it->second[i];
    if (action) action(msg);
  }
}

}  // namespace parlor
