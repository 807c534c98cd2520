#pragma once
#include <string_view>
#include <vector>

namespace eng {

// Where a line may break inside Thai, which writes its words without spaces: the word boundaries of
// libthai's dictionary. Text of other scripts gets no positions here.
class ThaiWordBreaks {
 public:
  // Indices into `text` (code points) before which a word of a Thai run starts, the run's own start left
  // out; in increasing order. None when the dictionary cannot be opened (logged once).
  static std::vector<size_t> Find(std::u32string_view text);
};

}  // namespace eng
