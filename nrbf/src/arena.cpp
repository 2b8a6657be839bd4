#include "nrbf/arena.hpp"

#include <algorithm>
#include <cstdint>
#include <new>

namespace nrbf {
namespace {

std::byte* aligned(std::byte* at, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  return at + ((alignment - address % alignment) % alignment);
}

}  // namespace

void Arena::rewind() {
  current_ = 0;
  next_ = blocks_.empty() ? nullptr : blocks_.front().data.get();
  end_ = blocks_.empty() ? nullptr : next_ + blocks_.front().size;
}

void* Arena::next_block(std::size_t bytes, std::size_t alignment) {
  if (bytes > (std::size_t{1} << 40)) throw std::bad_alloc();
  const std::size_t needed = bytes + alignment;
  // A block kept from before is used again if the request fits; the ones too small are passed by.
  std::size_t next = next_ == nullptr ? 0 : current_ + 1;
  while (next < blocks_.size() && blocks_[next].size < needed) ++next;
  if (next == blocks_.size()) {
    // Blocks double, so that a large graph takes few of them.
    const std::size_t size = std::max({needed, first_block_, blocks_.empty() ? 0 : blocks_.back().size * 2});
    blocks_.push_back(Block{std::make_unique_for_overwrite<std::byte[]>(size), size});
    capacity_ += size;
  }
  current_ = next;
  std::byte* start = aligned(blocks_[next].data.get(), alignment);
  next_ = start + bytes;
  end_ = blocks_[next].data.get() + blocks_[next].size;
  return start;
}

}  // namespace nrbf
