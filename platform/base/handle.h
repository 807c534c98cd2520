#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/base/object.h"

namespace eng {

// A weak reference to an engine object: reads as null once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U>
  requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : id_(other.Id()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const {
    T* object = Get();
    assert(object && "handle used after its object was destroyed");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // A handle to a derived type, when the object really is one (checked at run time).
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  ObjectId id_;
};

}  // namespace eng
