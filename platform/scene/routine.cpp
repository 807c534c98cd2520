/*
 * Drives coroutines by resuming them from a frame pass and an end-of-frame pass. An awaiter stores
 * in the promise what its coroutine waits for; Step asks Ready whether that has come, resumes the
 * innermost coroutine on an entry's stack, and pushes or pops as children begin and end. Start
 * runs a routine up to its first wait, and the passes take it from there. Stopping only sets a
 * flag: Sweep frees the frames once no step is in progress.
 */
#include "platform/scene/routine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"

namespace eng {
namespace {

// Game time resumes a wait a hair early so that 180 frames of 1/60 s make exactly 3 s.
constexpr double kTimeEpsilon = 1e-7;

void Suspend(Routine::CoHandle h, Routine::Wait wait) {
  auto& p = h.promise();
  p.wait = wait;
  p.suspendFrame = Time::FrameCount();
}

}  // namespace

void WaitSeconds::await_suspend(Routine::CoHandle h) const noexcept {
  Suspend(h, Routine::Wait::Seconds);
  h.promise().wakeTime = Time::Now() + seconds;
}
void NextFrame::await_suspend(Routine::CoHandle h) const noexcept { Suspend(h, Routine::Wait::NextFrame); }
void EndOfFrame::await_suspend(Routine::CoHandle h) const noexcept { Suspend(h, Routine::Wait::EndOfFrame); }
void WaitUntil::await_suspend(Routine::CoHandle h) noexcept {
  Suspend(h, Routine::Wait::Until);
  h.promise().until = std::move(condition);
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_) Free(*e);
}

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
  Routine::CoHandle h = routine.Release();
  if (!h) return {};
  if (!host || !host->gameObject() || !host->gameObject()->ActiveInHierarchy()) {
    // Release gave up ownership, so a refused routine has to be freed here.
    h.destroy();
    Log::Warning("Routine not started: its host object is inactive or gone");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->host = Handle<Component>(host);
  entry->stack.push_back(h);
  // Entries are held by pointer, so this one stays put when the routine starts others and entries_
  // grows.
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  byId_[raw->id] = raw;
  host->routineIds_.push_back(raw->id);
  const RoutineHandle handle{raw->id};
  // The code before the first wait runs inside this call, so the returned handle may already name
  // a finished routine.
  Step(*raw, Pass::Start);
  return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it != byId_.end()) it->second->stopped = true;
  // A routine may stop itself from inside a step, and its frame must not be destroyed while it
  // runs, so freeing then waits for a later sweep.
  if (depth_ == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->stopped;
}

size_t RoutineRunner::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineRunner::Ready(Routine::promise_type& p, Pass pass) const {
  using W = Routine::Wait;
  switch (p.wait) {
    // None is a coroutine that has not begun, Child a caller whose child has just been popped.
    // Both may go on in any pass, even Start.
    case W::None:
    case W::Child:
      return true;
    case W::Seconds:
      return pass == Pass::Frame && Time::FrameCount() > p.suspendFrame && Time::Now() + kTimeEpsilon >= p.wakeTime;
    case W::NextFrame:
      return pass == Pass::Frame && Time::FrameCount() > p.suspendFrame;
    case W::EndOfFrame:
      // There is no frame check, so a wait begun in this frame's routine pass ends in the same
      // frame.
      return pass == Pass::EndOfFrame;
    case W::Until:
      return pass == Pass::Frame && Time::FrameCount() > p.suspendFrame && (!p.until || p.until());
  }
  return false;
}

void RoutineRunner::Step(Entry& entry, Pass pass) {
  ++depth_;
  while (!entry.stopped && !entry.stack.empty()) {
    // Checked again before each resume, since the code just run may have destroyed or deactivated
    // the host.
    Component* host = entry.host.Get();
    if (!host || !host->gameObject()->ActiveInHierarchy() || host->gameObject()->IsDestroying()) {
      entry.stopped = true;
      break;
    }
    Routine::CoHandle top = entry.stack.back();
    auto& promise = top.promise();
    bool ready = false;
    try {
      ready = Ready(promise, pass);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine condition failed: ") + e.what());
      entry.stopped = true;
      break;
    }
    if (!ready) break;
    promise.wait = Routine::Wait::None;
    promise.until = nullptr;
    top.resume();
    // An error ends the whole stack: it is logged, not rethrown into the calling routine, which
    // therefore cannot catch it.
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an error: ") + e.what());
      } catch (...) {
        Log::Error("Routine ended by an unknown error");
      }
      entry.stopped = true;
      break;
    }
    if (top.done()) {
      top.destroy();
      entry.stack.pop_back();
      // The caller of a finished child resumes at once.
      continue;
    }
    if (promise.wait == Routine::Wait::Child) {
      entry.stack.push_back(promise.child);
      promise.child = {};
      continue;
    }
    // One wait is served per step; otherwise a loop on EndOfFrame would be ready again at once and
    // never leave the pass.
    break;
  }
  if (entry.stack.empty()) entry.stopped = true;
  --depth_;
}

void RoutineRunner::RunFramePass() {
  // Routines started during the pass have already run to their first wait and are left for the
  // next one. Indexing survives the growth of entries_.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.stopped) Step(e, Pass::Frame);
  }
  Sweep();
}

void RoutineRunner::RunEndOfFramePass() {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.stopped && !e.stack.empty() && e.stack.back().promise().wait == Routine::Wait::EndOfFrame)
      Step(e, Pass::EndOfFrame);
  }
  Sweep();
}

void RoutineRunner::Free(Entry& entry) {
  // Frames are destroyed innermost first; a child frame is owned by the stack, not its parent.
  while (!entry.stack.empty()) {
    entry.stack.back().destroy();
    entry.stack.pop_back();
  }
}

void RoutineRunner::Sweep() {
  if (depth_ != 0) return;
  auto dead = std::remove_if(entries_.begin(), entries_.end(), [this](std::unique_ptr<Entry>& e) {
    if (!e->stopped) return false;
    Free(*e);
    byId_.erase(e->id);
    if (Component* host = e->host.Get()) std::erase(host->routineIds_, e->id);
    return true;
  });
  entries_.erase(dead, entries_.end());
}

}  // namespace eng
