#pragma once
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/base/delegate.h"

namespace parlor {

// A value that tells its listeners when it changes, before the new value is stored.
template <class T>
class Observable {
 public:
  using Listener = eng::Delegate<void(T)>;

  Observable() : _value() {}
  explicit Observable(T initial) : _value(std::move(initial)) {}

  const T& Value() const { return _value; }
  void SetValue(T value) {
    if (!IsNull(_value) && !(_value == value)) {
      // A copy: listeners may add listeners.
      auto listeners = onValueChanged;
      for (auto& l : listeners) l(value);
    }
    _value = std::move(value);
  }

  void AddListener(Listener listener) {
    for (const auto& l : onValueChanged)
      if (l == listener) return;
    onValueChanged.push_back(std::move(listener));
  }

 private:
  template <class U>
  static bool IsNull(const U& v) {
    if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) return v == nullptr;
    else if constexpr (requires { v == nullptr; }) return v == nullptr;
    else if constexpr (requires { v.has_value(); }) return !v.has_value();
    else return false;
  }

  T _value;
  std::vector<Listener> onValueChanged;
};

}  // namespace parlor
