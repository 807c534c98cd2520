#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/handle.h"

namespace eng {

class Component;

// A routine: a coroutine that waits on game time and frames, hosted by a component's object.
//   co_await WaitSeconds{0.5f};  co_await NextFrame{};  co_await EndOfFrame{};
//   co_await WaitUntil{[&] { return done; }};  co_await OtherRoutine();
class [[nodiscard]] Routine {
 public:
  enum class Wait { None, Seconds, NextFrame, EndOfFrame, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(CoHandle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine runs it in place: the caller resumes when it ends.
  struct ChildAwaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(CoHandle parent) noexcept {
      parent.promise().wait = Wait::Child;
      parent.promise().child = child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{std::exchange(handle_, {})}; }

  CoHandle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  CoHandle handle_;
};

// Resumes on the first frame at least `seconds` of game time later (never in the same frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes after this frame's late update, before destroyed objects are removed and the frame is drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes on the first routine pass at which the condition holds (checked once a frame).
//
// GCC 12 destroys a co_await operand's temporaries twice when they own memory, so a condition
// captures by reference only (what it reads lives in the routine's frame while it waits):
//   HttpCall call = client.Start(request);
//   co_await WaitUntil{[&call] { return call.Done(); }};   // [call] would be freed twice
struct WaitUntil {
  template <class F>
  requires std::is_invocable_r_v<bool, F&> WaitUntil(F f) : condition(std::move(f)) {
    static_assert(std::is_trivially_destructible_v<F>, "a routine's wait condition must capture by reference");
  }
  // Both leave the condition empty, so destroying this twice is harmless.
  bool await_ready() {
    if (!condition()) return false;
    condition = nullptr;
    return true;
  }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}

  std::function<bool()> condition;
};

struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Runs every routine of a world; a routine whose host is gone or inactive is stopped, its frames freed.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  ~RoutineRunner();

  RoutineHandle Start(Component* host, Routine routine);
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  // The world's routine pass and its end-of-frame pass.
  void RunFramePass();
  void RunEndOfFramePass();

 private:
  struct Entry {
    uint32_t id = 0;
    Handle<Component> host;
    std::vector<Routine::CoHandle> stack;
    bool stopped = false;
  };
  enum class Pass { Start, Frame, EndOfFrame };

  void Step(Entry& entry, Pass pass);
  bool Ready(Routine::promise_type& p, Pass pass) const;
  static void Free(Entry& entry);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint32_t, Entry*> byId_;
  uint32_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace eng
