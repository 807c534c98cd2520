/*
 * Gives an object a slot in one process-wide table when it is constructed and takes the slot back
 * when it is destroyed; Resolve looks an id up there and compares generations. Freed slots are
 * reused, the last freed first, so the table grows only when none is free.
 */
#include "platform/base/object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  // Slot 0 stays empty so that a zero id is null.
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeSlots;
  uint32_t live = 0;
};

Registry& Objects() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = Objects();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[index].object = this;
  id_ = ObjectId{index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = Objects();
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  // If slot 3 was at generation 1, the id {3, 1} stops matching here and the next object in the
  // slot gets {3, 2}.
  ++slot.generation;
  r.freeSlots.push_back(id_.index);
  --r.live;
}

Object* Object::Resolve(ObjectId id) {
  const Registry& r = Objects();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t Object::LiveCount() { return Objects().live; }

}  // namespace eng
