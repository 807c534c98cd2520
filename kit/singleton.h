#pragma once
#include <atomic>
#include <mutex>

namespace parlor {

// A plain manager created on first use and kept for the whole run. A manager with a private
// constructor names `friend class Singleton<T>;`.
template <class T>
class Singleton {
 public:
  static T& Ins() {
    if (T* existing = ins.load(std::memory_order_acquire)) return *existing;
    std::lock_guard lock(lockObj);
    if (!ins.load(std::memory_order_relaxed)) ins.store(new T(), std::memory_order_release);
    return *ins.load(std::memory_order_relaxed);
  }

 protected:
  Singleton() = default;

 private:
  static inline std::mutex lockObj;
  static inline std::atomic<T*> ins{nullptr};
};

}  // namespace parlor
