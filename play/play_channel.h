#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace parlor {

// Who listens to one kind of play event. A listener may subscribe or unsubscribe while the event is
// told; one that leaves during it is not told again.
template <class Event>
class PlayChannel {
 public:
  using Token = std::uint64_t;
  using Listener = std::function<void(const Event&)>;

  [[nodiscard]] Token Subscribe(Listener listener) {
    const Token token = ++lastToken_;
    listeners_.push_back({token, std::move(listener)});
    return token;
  }

  void Unsubscribe(Token token) {
    for (auto& entry : listeners_)
      if (entry.token == token) entry.token = 0;
    if (depth_ == 0) Sweep();
  }

  // Tells every listener, in the order they subscribed.
  void Publish(const Event& event) {
    ++depth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].token == 0) continue;
      // A copy, as the listener may subscribe others (growing the list) while it runs.
      Listener listener = listeners_[i].listener;
      listener(event);
    }
    if (--depth_ == 0) Sweep();
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& entry : listeners_) n += entry.token != 0;
    return n;
  }

 private:
  struct Entry {
    Token token;
    Listener listener;
  };
  void Sweep() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
  }

  std::vector<Entry> listeners_;
  Token lastToken_ = 0;
  int depth_ = 0;
};

}  // namespace parlor
