#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null handle
  std::vector<uint32_t> free;
  size_t live = 0;
};

// The game runs on one thread; the registry is process-wide so that a Ref resolves without
// knowing which world it belongs to.
Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = this;
  handle_ = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[handle_.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  r.free.push_back(handle_.index);
  --r.live;
}

Object* Object::Resolve(Handle h) {
  Registry& r = Reg();
  if (h.index == 0 || h.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace engine
