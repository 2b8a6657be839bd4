// The member values of one object. Most objects of a save are small value types (vectors,
// colours, enums) of one to four members, read by the tens of thousands: those keep their
// values inside the object, so reading and freeing them never goes to the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace nrbf {

// Behaves like a small vector: up to Inline values live in storage_, and a larger count moves them
// all to one heap block. A null heap_ means the values are inside. Exactly the first size_ slots
// hold constructed values, and size_ never exceeds capacity_.
template <class Value, std::size_t Inline>
class SmallValues {
 public:
  SmallValues() = default;
  SmallValues(std::initializer_list<Value> values) { append(values.begin(), values.end()); }
  SmallValues(std::vector<Value>&& values) {
    reserve(values.size());
    for (Value& v : values) emplace_back(std::move(v));
  }
  SmallValues(const SmallValues& other) { append(other.begin(), other.end()); }
  SmallValues(SmallValues&& other) noexcept { take(other); }
  SmallValues& operator=(const SmallValues& other) {
    if (this != &other) {
      // Keeps a heap block already owned, so the copy below reuses it when it is large enough.
      clear();
      append(other.begin(), other.end());
    }
    return *this;
  }
  SmallValues& operator=(SmallValues&& other) noexcept {
    if (this != &other) {
      // Must come before take, which overwrites heap_ and builds values in storage_ without
      // destroying what was there.
      release();
      take(other);
    }
    return *this;
  }
  ~SmallValues() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Value* data() { return heap_ ? heap_ : local(); }
  const Value* data() const { return heap_ ? heap_ : local(); }
  Value* begin() { return data(); }
  Value* end() { return data() + size_; }
  const Value* begin() const { return data(); }
  const Value* end() const { return data() + size_; }
  Value& operator[](std::size_t i) { return data()[i]; }
  const Value& operator[](std::size_t i) const { return data()[i]; }
  Value& back() { return data()[size_ - 1]; }
  const Value& back() const { return data()[size_ - 1]; }

  // Only grows, and to exactly the count asked for. Each value is moved into raw memory and its
  // old slot destroyed at once, so the old block can then be freed without running destructors.
  void reserve(std::size_t wanted) {
    if (wanted <= capacity_) return;
    Value* grown = static_cast<Value*>(::operator new(wanted * sizeof(Value)));
    Value* old = data();
    for (std::size_t i = 0; i < size_; ++i) {
      std::construct_at(grown + i, std::move(old[i]));
      std::destroy_at(old + i);
    }
    if (heap_) ::operator delete(heap_);
    heap_ = grown;
    capacity_ = static_cast<std::uint32_t>(wanted);
  }

  template <class... Args>
  Value& emplace_back(Args&&... args) {
    // With Inline = 4, the fifth value raises the capacity from 4 to 8. The minimum of 1 matters
    // for Inline = 0, where doubling would stay at 0.
    if (size_ == capacity_) reserve(std::max<std::size_t>(capacity_ * 2, 1));
    Value* slot = std::construct_at(data() + size_, std::forward<Args>(args)...);
    // Counted only after construction, so a constructor that throws leaves no unbuilt slot for
    // clear to destroy.
    ++size_;
    return *slot;
  }
  void push_back(const Value& value) { emplace_back(value); }
  void push_back(Value&& value) { emplace_back(std::move(value)); }

  void clear() {
    std::destroy(begin(), end());
    size_ = 0;
  }

  friend bool operator==(const SmallValues& a, const SmallValues& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  Value* local() { return std::launder(reinterpret_cast<Value*>(storage_)); }
  const Value* local() const { return std::launder(reinterpret_cast<const Value*>(storage_)); }

  template <class It>
  void append(It first, It last) {
    reserve(size_ + static_cast<std::size_t>(last - first));
    for (; first != last; ++first) emplace_back(*first);
  }
  // Returns to the empty inline state, not just freed memory, because move assignment goes on to
  // use the object.
  void release() {
    clear();
    if (heap_) ::operator delete(heap_);
    heap_ = nullptr;
    capacity_ = Inline;
  }
  // Leaves `other` empty.
  void take(SmallValues& other) noexcept {
    // A heap block changes hands by pointer, without touching the values; inline values are part
    // of `other` and must be moved one by one.
    if (other.heap_) {
      heap_ = std::exchange(other.heap_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, Inline);
      return;
    }
    for (std::size_t i = 0; i < other.size_; ++i) {
      std::construct_at(local() + i, std::move(other.local()[i]));
      std::destroy_at(other.local() + i);
    }
    size_ = std::exchange(other.size_, 0);
  }

  Value* heap_ = nullptr;  // the values once there are more than fit inside
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = Inline;
  alignas(Value) std::byte storage_[Inline * sizeof(Value)];
};

}  // namespace nrbf
