#pragma once
#include <cstdint>

namespace eng {

// Identity of a live engine object: a slot index and the generation of that slot.
// A freed slot bumps its generation, so an old id never resolves to a newer object.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything a handle may point at (scene objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  // A copy is a new object with an identity of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  // The live object behind an id, or null once it is destroyed.
  static Object* Resolve(ObjectId id);
  // How many objects are alive (tests use it to find leaks).
  static uint32_t LiveCount();

 private:
  ObjectId id_;
};

}  // namespace eng
