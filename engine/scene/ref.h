#pragma once
// A reference from one component to another scene object or component. It holds the target's
// handle, never a pointer: once the target is destroyed the reference reads as null.
#include <cstddef>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}
  Ref(T& target) : Ref(&target) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }

  // Same target, or both null (a destroyed target counts as null).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  Handle GetHandle() const { return handle_; }
  void SetHandle(Handle h) { handle_ = h; }

 private:
  Handle handle_;
};

}  // namespace engine
