#include "platform/render/tap_table.h"

#include <algorithm>

namespace eng {
namespace {

// Enough for the columns and rows of every layer a zoom frame shows, and those of the frame before.
constexpr size_t kKeptTables = 64;

}  // namespace

TapTable::TapTable(int outSize, int fromStart, int fromSize, bool mirrored) {
  taps_.resize(std::max(0, outSize));
  for (int i = 0; i < outSize; ++i) taps_[i] = BilinearRows::TapFor(i, outSize, fromStart, fromSize, mirrored);
}

std::shared_ptr<const TapTable> TapTable::For(int outSize, int fromStart, int fromSize, bool mirrored) {
  struct Kept {
    int outSize, fromStart, fromSize;
    bool mirrored;
    std::once_flag made;
    std::shared_ptr<const TapTable> table;
  };
  static std::mutex mutex;
  // The latest first.
  static std::vector<std::shared_ptr<Kept>> kept;
  std::shared_ptr<Kept> entry;
  {
    std::lock_guard lock(mutex);
    auto it = std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<Kept>& k) {
      return k->outSize == outSize && k->fromStart == fromStart && k->fromSize == fromSize && k->mirrored == mirrored;
    });
    if (it != kept.end()) {
      std::rotate(kept.begin(), it, it + 1);
    } else {
      auto made = std::make_shared<Kept>();
      made->outSize = outSize, made->fromStart = fromStart, made->fromSize = fromSize, made->mirrored = mirrored;
      kept.insert(kept.begin(), std::move(made));
      if (kept.size() > kKeptTables) kept.pop_back();
    }
    entry = kept.front();
  }
  // Worked out by the first thread that asks; the others asking at once for the same size wait for it.
  std::call_once(entry->made,
                 [&] { entry->table = std::make_shared<const TapTable>(outSize, fromStart, fromSize, mirrored); });
  return entry->table;
}

}  // namespace eng
