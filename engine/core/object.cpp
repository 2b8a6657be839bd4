#include "engine/core/object.h"

namespace engine {

Object::Object() {
  if (slots_.empty()) slots_.emplace_back();
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = this;
  handle_ = {index, slots_[index].generation};
  ++live_;
}

Object::~Object() {
  RegistrySlot& s = slots_[handle_.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  free_.push_back(handle_.index);
  --live_;
}

}  // namespace engine
