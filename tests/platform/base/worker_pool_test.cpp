#include "platform/base/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace eng;

// Every piece runs exactly once, on a pool of any size, run after run: back to back and after the workers
// have parked between runs.
TEST(WorkerPoolTest, EveryPieceRunsExactlyOnceBackToBackAndAfterParking) {
  const int cores = WorkerPool::UsableCores();
  for (int threads : {1, 2, 3, cores, cores * 2 + 1}) {
    WorkerPool pool(threads);
    ASSERT_EQ(pool.Threads(), threads);
    for (int run = 0; run < 40; ++run) {
      const int count = 1 + (run * 7) % 61;
      std::vector<std::atomic<int>> ran(count);
      pool.Run(count, [&](int i) { ran[i].fetch_add(1); });
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(ran[i].load(), 1) << threads << " threads, run " << run << ", piece " << i << " of " << count;
      // Now and then the workers go to sleep before the next run comes.
      if (run % 8 == 7) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

// Pieces of one run really spread over the pool's threads (a parked worker wakes for the next run), and an
// exception ends only its own piece.
TEST(WorkerPoolTest, ParkedWorkersWakeForTheNextRunAndAFaultEndsOnlyItsPiece) {
  WorkerPool pool(4);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::atomic<int> waiting{0}, finished{0};
  std::mutex mutex;
  std::set<std::thread::id> seen;
  // Each piece waits for all four to have started: only four threads running at once let the run end.
  pool.Run(4, [&](int) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      seen.insert(std::this_thread::get_id());
    }
    waiting.fetch_add(1);
    while (waiting.load() < 4) std::this_thread::yield();
    finished.fetch_add(1);
  });
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(finished.load(), 4);
  std::atomic<int> done{0};
  pool.Run(8, [&](int i) {
    if (i == 3) throw std::runtime_error("piece 3 fails");
    done.fetch_add(1);
  });
  EXPECT_EQ(done.load(), 7);
}

// The shared pool has a thread for every core this process may run on, however many there are.
TEST(WorkerPoolTest, TheSharedPoolUsesEveryUsableCore) {
  EXPECT_EQ(WorkerPool::Shared().Threads(), WorkerPool::UsableCores());
}
