// Memory handed out by bumping a pointer through large blocks and given back all at once: where
// the member values of a graph live. Rewinding keeps the blocks, so that a graph built again in
// the same place finds its memory already mapped instead of faulting every page in afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

namespace nrbf {

class Arena final : public std::pmr::memory_resource {
 public:
  explicit Arena(std::size_t first_block = std::size_t{64} << 10) : first_block_(first_block) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() override = default;

  // Room for `count` values of T; called on the arena itself rather than through a
  // memory_resource, the common case is a few instructions in place.
  template <class T>
  T* take(std::size_t count) {
    return static_cast<T*>(do_allocate(count * sizeof(T), alignof(T)));
  }

  // Forgets everything handed out; what was handed out must no longer be used.
  void rewind();
  // Bytes of the blocks held.
  std::size_t capacity() const { return capacity_; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    const auto address = reinterpret_cast<std::uintptr_t>(next_);
    const std::size_t padding = (alignment - address % alignment) % alignment;
    if (next_ != nullptr && padding <= static_cast<std::size_t>(end_ - next_) && bytes <= static_cast<std::size_t>(end_ - next_) - padding) {
      void* start = next_ + padding;
      next_ += padding + bytes;
      return start;
    }
    return next_block(bytes, alignment);
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  void* next_block(std::size_t bytes, std::size_t alignment);

  struct Block {
    std::unique_ptr<std::byte[]> data;
    std::size_t size = 0;
  };
  std::size_t first_block_;
  std::vector<Block> blocks_;
  std::size_t current_ = 0;  // the block being filled, when there is one
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace nrbf
