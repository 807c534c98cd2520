/*
 * Passes text messages from posting threads to handlers registered by name. Post appends to a
 * queue; Drain takes the whole queue, and Deliver looks up receiver and method for each message,
 * then runs the handler. Queue, receivers and id counter live in one State behind one mutex, which
 * is released before a handler runs. The router owns the State and a Registration only watches it,
 * so unregistering after the router is gone does nothing.
 */
#include "platform/native/native_message_router.h"

#include <exception>
#include <utility>

#include "platform/base/log.h"

namespace eng {

struct NativeMessageRouter::Registration::State {
  struct Receiver {
    std::uint64_t id;
    std::shared_ptr<const Methods> methods;
  };
  std::mutex mutex;
  std::deque<Message> queue;
  std::map<std::string, std::vector<Receiver>, std::less<>> receivers;
  std::uint64_t nextId = 1;

  // Ids are unique across names, so at most one entry goes. An emptied list must go with it,
  // because Deliver takes front() of whatever list it finds.
  void Remove(std::uint64_t id) {
    std::lock_guard lock(mutex);
    for (auto it = receivers.begin(); it != receivers.end(); ++it) {
      auto& list = it->second;
      std::erase_if(list, [id](const Receiver& r) { return r.id == id; });
      if (list.empty()) {
        receivers.erase(it);
        return;
      }
    }
  }
};

// The source is left with id 0, so its destructor removes nothing and the receiver stays
// registered.
NativeMessageRouter::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

NativeMessageRouter::Registration& NativeMessageRouter::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // The receiver held so far is unregistered before its id is overwritten, or nothing could
    // remove it later.
    Reset();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

NativeMessageRouter::Registration::~Registration() { Reset(); }

void NativeMessageRouter::Registration::Reset() {
  if (id_ == 0) return;
  if (auto state = state_.lock()) state->Remove(id_);
  state_.reset();
  id_ = 0;
}

NativeMessageRouter::NativeMessageRouter() : state_(std::make_shared<Registration::State>()) {}
NativeMessageRouter::~NativeMessageRouter() = default;

NativeMessageRouter::Registration NativeMessageRouter::Register(std::string objectName, Methods methods) {
  std::lock_guard lock(state_->mutex);
  const std::uint64_t id = state_->nextId++;
  state_->receivers[std::move(objectName)].push_back({id, std::make_shared<const Methods>(std::move(methods))});
  return Registration(state_, id);
}

void NativeMessageRouter::Post(std::string receiver, std::string method, std::string message) {
  std::lock_guard lock(state_->mutex);
  state_->queue.push_back({std::move(receiver), std::move(method), std::move(message)});
}

std::size_t NativeMessageRouter::Pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->queue.size();
}

int NativeMessageRouter::Drain() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(state_->mutex);
    // Swapping bounds the work: a message posted by a handler lands in the fresh queue and waits
    // for the next Drain.
    batch.swap(state_->queue);
  }
  int delivered = 0;
  for (const Message& message : batch) {
    if (Deliver(message)) ++delivered;
  }
  return delivered;
}

bool NativeMessageRouter::Deliver(const Message& message) {
  const std::string where = "\"" + message.receiver + "." + message.method + "\"";
  if (message.text.empty()) {
    Log::Warning("native message dropped: empty message for " + where);
    return false;
  }
  Handler handler;
  {
    std::lock_guard lock(state_->mutex);
    auto found = state_->receivers.find(message.receiver);
    if (found == state_->receivers.end()) {
      Log::Warning("native message dropped: no receiver named \"" + message.receiver + "\"");
      return false;
    }
    // Only the earliest receiver is asked; if it lacks the method, the message is dropped even
    // when a later one of the same name has it.
    const Methods& methods = *found->second.front().methods;
    auto method = methods.find(message.method);
    if (method == methods.end() || !method->second) {
      Log::Warning("native message dropped: receiver \"" + message.receiver + "\" has no method \"" + message.method +
                   "\"");
      return false;
    }
    // The copy outlives the lock, so the handler may post, register or reset its own registration
    // without deadlock.
    handler = method->second;
  }
  // A receiver's fault ends its own message, never the frame.
  try {
    handler(message.text);
  } catch (const std::exception& e) {
    Log::Error("native message " + where + " failed: " + e.what());
    return false;
  } catch (...) {
    Log::Error("native message " + where + " failed");
    return false;
  }
  return true;
}

}  // namespace eng
