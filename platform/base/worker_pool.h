#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// A small pool of threads for work the main thread splits into independent pieces (bands of a frame,
// pictures to decode). The caller takes pieces too and returns when every piece is done; pieces must not
// touch the scene. A pool of one thread runs everything on the caller.
class WorkerPool {
 public:
  // `threads` counts the caller: 1 starts no thread of its own.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;

  // The pool the engine draws and decodes with: as many threads as the cores this process may run on.
  static WorkerPool& Shared();
  // Cores this process may run on (its affinity, so `taskset` is respected).
  static int UsableCores();

  int Threads() const { return static_cast<int>(threads_.size()) + 1; }
  // Runs piece(0) .. piece(count - 1), spread over the pool; an exception in a piece is logged and ends
  // only that piece.
  void Run(int count, const std::function<void(int)>& piece);

 private:
  void WorkerLoop();
  void TakePieces();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* piece_ = nullptr;
  int count_ = 0, next_ = 0, unfinished_ = 0;
  unsigned long generation_ = 0;
  bool stopping_ = false;
  std::mutex runMutex_;  // one Run at a time
};

}  // namespace eng
