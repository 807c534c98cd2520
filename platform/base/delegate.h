#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace eng {

// A callable that knows who it is: two delegates are equal when they call the same function on the
// same target. Bound member functions and free functions compare by what they call; a lambda is equal
// only to copies of itself.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F, Args...>) Delegate(F&& f)
      : fn_(std::forward<F>(f)), kind_(typeid(std::decay_t<F>).hash_code()) {
    static std::atomic<uint64_t> nextLambda{1};
    SetKey(nextLambda.fetch_add(1));
  }

  Delegate(R (*function)(Args...)) : fn_(function), kind_(typeid(function).hash_code()) {
    SetKey(reinterpret_cast<uintptr_t>(function));
  }

  template <class T, class M>
  static Delegate Bind(T* target, M method) {
    Delegate d;
    d.fn_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
    d.target_ = target;
    d.kind_ = typeid(M).hash_code();
    static_assert(sizeof(M) <= sizeof(d.key_), "member pointer too large");
    std::memcpy(d.key_.data(), &method, sizeof(M));
    return d;
  }

  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const void* Target() const { return target_; }

  bool operator==(const Delegate& other) const {
    return target_ == other.target_ && kind_ == other.kind_ && key_ == other.key_ &&
           static_cast<bool>(fn_) == static_cast<bool>(other.fn_);
  }

 private:
  void SetKey(uint64_t value) { std::memcpy(key_.data(), &value, sizeof(value)); }

  std::function<R(Args...)> fn_;
  const void* target_ = nullptr;
  size_t kind_ = 0;
  std::array<unsigned char, 2 * sizeof(void*)> key_{};
};

// A list of delegates invoked in the order they were added ("+=" may add one twice, "-=" removes the
// last equal entry), like an event of the game's managers.
template <class... Args>
class MulticastAction {
 public:
  using Handler = Delegate<void(Args...)>;

  MulticastAction& operator+=(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }
  MulticastAction& operator-=(const Handler& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        break;
      }
    }
    return *this;
  }
  bool HasHandlers() const { return !handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

  // Calls a copy of the list, so handlers may add or remove handlers while it runs.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (const auto& h : snapshot)
      if (h) h(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace eng
