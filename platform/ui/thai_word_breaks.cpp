#include "platform/ui/thai_word_breaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <mutex>

#include "platform/base/log.h"

namespace eng {
namespace {

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// One breaker for the program: opening it reads the dictionary. Texts are laid out on more than one thread.
struct Breaker {
  std::mutex mutex;
  ThBrk* brk = nullptr;
  Breaker() {
    brk = th_brk_new(nullptr);
    if (!brk) Log::Error("Thai word breaks: libthai's dictionary did not open; Thai lines break by syllable");
  }
  ~Breaker() {
    if (brk) th_brk_delete(brk);
  }
};

Breaker& Shared() {
  static Breaker breaker;
  return breaker;
}

}  // namespace

std::vector<size_t> ThaiWordBreaks::Find(std::u32string_view text) {
  std::vector<size_t> breaks;
  Breaker& breaker = Shared();
  if (!breaker.brk) return breaks;
  std::lock_guard lock(breaker.mutex);
  std::vector<thwchar_t> run;
  std::vector<int> positions;
  for (size_t start = 0; start < text.size();) {
    if (!IsThai(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < text.size() && IsThai(text[end])) ++end;
    run.assign(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end));
    run.push_back(0);
    positions.assign(run.size(), 0);
    const int found = th_brk_wc_find_breaks(breaker.brk, run.data(), positions.data(), positions.size());
    for (int k = 0; k < found; ++k) {
      const size_t at = start + static_cast<size_t>(positions[k]);
      if (at > start && at < end) breaks.push_back(at);
    }
    start = end;
  }
  return breaks;
}

}  // namespace eng
