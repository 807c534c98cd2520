#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Carries the native side's text messages to named receivers of the game. Any thread may post; the
// messages wait in a queue until Drain(), which the engine loop calls once a frame on the main thread,
// so a receiver never runs inside the call that posted to it.
class NativeMessageRouter {
 public:
  using Handler = std::function<void(const std::string& message)>;
  using Methods = std::unordered_map<std::string, Handler>;

  // Keeps a receiver registered while it lives; move-only. Safe to outlive the router.
  class [[nodiscard]] Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();
    void Reset();
    explicit operator bool() const { return id_ != 0; }

   private:
    friend class NativeMessageRouter;
    struct State;
    Registration(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  NativeMessageRouter();
  ~NativeMessageRouter();

  // A receiver named objectName answering the given methods. When several receivers share a name the
  // earliest one still registered gets the messages, as a scene finds the first object by name.
  Registration Register(std::string objectName, Methods methods);

  // Queues one message; never calls a receiver. Safe from any thread.
  void Post(std::string receiver, std::string method, std::string message);

  // Delivers every message queued before the call, in order, and returns how many reached a receiver.
  // A message for an unknown receiver or method, or an empty message, is logged once and dropped.
  int Drain();

  std::size_t Pending() const;

 private:
  struct Message {
    std::string receiver;
    std::string method;
    std::string text;
  };
  bool Deliver(const Message& message);

  std::shared_ptr<Registration::State> state_;
};

}  // namespace eng
