#pragma once
// Identity of everything in the scene. Every scene object and component is an Object with a
// handle (slot index + generation) in one registry; a handle goes stale the moment its object
// is destroyed, so nothing ever follows a dangling pointer.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Handle {
  uint32_t index = 0;  // 0 is the null handle
  uint32_t generation = 0;
  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const Handle&) const = default;
  constexpr uint64_t Packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
};

struct HandleHash {
  size_t operator()(Handle h) const { return std::hash<uint64_t>{}(h.Packed()); }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }

  // The live object behind a handle, or null once it has been destroyed. Every reference
  // between components goes through here, many times a frame: kept inline.
  static Object* Resolve(Handle h) {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const RegistrySlot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }
  static bool Alive(Handle h) { return Resolve(h) != nullptr; }
  // Number of live objects (for leak checks in tests and the developer overlay).
  static size_t LiveCount() { return live_; }

 private:
  struct RegistrySlot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The game runs on one thread; the registry is process-wide so that a Ref resolves without
  // knowing which world it belongs to. Empty vectors are constant-initialised, so an object
  // made while statics are still being set up finds the registry ready.
  static inline std::vector<RegistrySlot> slots_;  // slot 0 stays empty: the null handle
  static inline std::vector<uint32_t> free_;
  static inline size_t live_ = 0;

  Handle handle_;
};

}  // namespace engine
