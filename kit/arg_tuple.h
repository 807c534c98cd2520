#pragma once
#include <any>
#include <memory>
#include <vector>

namespace parlor {

// An ordered, fixed-size record of values of any types: a screen's opening argument or a message.
class ArgTuple {
 public:
  template <class... A>
  explicit ArgTuple(A&&... values) : items_{std::any(std::forward<A>(values))...} {}

  size_t Size() const { return items_.size(); }
  // The item at `index` when it has type T, else null.
  template <class T>
  const T* Get(size_t index) const {
    return index < items_.size() ? std::any_cast<T>(&items_[index]) : nullptr;
  }

 private:
  std::vector<std::any> items_;
};

// Records travel shared; null means "no argument".
using ArgTuplePtr = std::shared_ptr<const ArgTuple>;

template <class... A>
ArgTuplePtr MakeArgs(A&&... values) {
  return std::make_shared<const ArgTuple>(std::forward<A>(values)...);
}

}  // namespace parlor
