#pragma once
// Identity of everything in the scene. Every scene object and component is an Object with a
// handle (slot index + generation) in one registry; a handle goes stale the moment its object
// is destroyed, so nothing ever follows a dangling pointer.
#include <cstdint>
#include <functional>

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

  // The live object behind a handle, or null once it has been destroyed.
  static Object* Resolve(Handle h);
  static bool Alive(Handle h) { return Resolve(h) != nullptr; }
  // Number of live objects (for leak checks in tests and the developer overlay).
  static size_t LiveCount();

 private:
  Handle handle_;
};

}  // namespace engine
