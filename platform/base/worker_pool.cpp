#include "platform/base/worker_pool.h"

#include <sched.h>

#include <algorithm>

#include "platform/base/guard.h"

namespace eng {

WorkerPool::WorkerPool(int threads) {
  for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    // Without the lock a worker could test stopping_, miss the change and then sleep through the
    // notification.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int WorkerPool::UsableCores() {
#ifndef __EMSCRIPTEN__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // A browser page has no affinity: the threads it may start (none without its thread support).
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(UsableCores());
  return pool;
}

void WorkerPool::Run(int count, const std::function<void(int)>& piece) {
  if (count <= 0) return;
  if (threads_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) Guarded("Worker piece", [&] { piece(i); });
    return;
  }
  std::lock_guard<std::mutex> one_at_a_time(runMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    piece_ = &piece;
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    ++generation_;
  }
  wake_.notify_all();
  TakePieces();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return unfinished_ == 0; });
  piece_ = nullptr;
}

void WorkerPool::TakePieces() {
  for (;;) {
    int index;
    const std::function<void(int)>* piece;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!piece_ || next_ >= count_) return;
      index = next_++;
      piece = piece_;
    }
    // Runs outside the lock so that pieces overlap. An exception must not escape, or unfinished_
    // would never reach zero and Run would wait for ever.
    Guarded("Worker piece", [&] { (*piece)(index); });
    std::lock_guard<std::mutex> lock(mutex_);
    if (--unfinished_ == 0) done_.notify_all();
  }
}

void WorkerPool::WorkerLoop() {
  unsigned long seen = 0;
  for (;;) {
    // Parked between runs: a worker asleep on the lock costs nothing while the frame waits for its time.
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && piece_ && next_ < count_); });
      if (stopping_) return;
      seen = generation_;
    }
    TakePieces();
  }
}

}  // namespace eng
