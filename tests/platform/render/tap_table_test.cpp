#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/render/tap_table.h"

using namespace eng;

// The shared tables answer for the size asked, also when many threads ask at once for sizes that come and
// go (a zoom's), more of them than are kept, mirrored or not.
TEST(TapTableTest, SharedTablesAnswerForTheSizeAsked) {
  struct Size {
    int out, start, size;
    bool mirrored;
  };
  std::vector<Size> sizes;
  for (int step = 0; step < 90; ++step) sizes.push_back({300 + step * 7, step % 3, 120 + step % 5, step % 4 == 0});
  std::vector<std::thread> threads;
  std::vector<int> wrong(6, 0);
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round)
        for (size_t i = t % 2 ? 0 : sizes.size() / 2; i < sizes.size(); ++i) {
          const Size& s = sizes[i];
          const auto table = TapTable::For(s.out, s.start, s.size, s.mirrored);
          if (table->Size() != s.out) ++wrong[t];
          for (int o = 0; o < table->Size(); o += 13) {
            const BilinearRows::Tap want = BilinearRows::TapFor(o, s.out, s.start, s.size, s.mirrored);
            const BilinearRows::Tap& got = (*table)[o];
            if (got.first != want.first || got.second != want.second || got.weight != want.weight) ++wrong[t];
          }
        }
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 6; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}
