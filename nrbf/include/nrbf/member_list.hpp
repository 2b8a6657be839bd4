// The member values of one object: a vector that takes its memory from a memory resource (a
// graph's own storage) or, without one, from the heap. It is as small as a pointer, two counts
// and the resource, so that a node of the graph stays small: saves hold hundreds of thousands.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>

namespace nrbf {

namespace member_list_detail {

// Ends the lifetime of items. A variant whose held alternative has nothing to release needs no
// destructor call (most member values are numbers and references), so only the others get one.
template <class T>
struct Destroy {
  static void run(T* first, T* last) { std::destroy(first, last); }
};
template <class... A>
struct Destroy<std::variant<A...>> {
  static constexpr std::uint64_t kNeedsDestructor = [] {
    std::uint64_t mask = 0, bit = 1;
    ((mask |= std::is_trivially_destructible_v<A> ? 0 : bit, bit <<= 1), ...);
    return mask;
  }();
  static_assert(sizeof...(A) < 64);
  static void run(std::variant<A...>* first, std::variant<A...>* last) {
    for (; first != last; ++first) {
      if (first->valueless_by_exception() || (kNeedsDestructor >> first->index()) & 1) std::destroy_at(first);
    }
  }
};

}  // namespace member_list_detail

template <class T>
class MemberList {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  MemberList() = default;
  explicit MemberList(std::pmr::memory_resource* resource) : resource_(resource) {}
  // Starts with `capacity` uninitialised values at `storage`, taken from `resource` by the caller.
  MemberList(std::pmr::memory_resource* resource, T* storage, std::size_t capacity)
      : data_(storage), counts_(static_cast<std::uint64_t>(capacity) << 32), resource_(resource) {
    if (capacity > kMaxCapacity) throw std::bad_alloc();
  }
  MemberList(std::initializer_list<T> init) {
    reserve(init.size());
    for (const T& item : init) push_back(item);
  }
  // A copy lives on the heap: it may outlive the storage of what it copies.
  MemberList(const MemberList& other) {
    reserve(other.size());
    for (const T& item : other) push_back(item);
  }
  MemberList(MemberList&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        counts_(std::exchange(other.counts_, 0)),
        resource_(other.resource_) {}
  MemberList& operator=(const MemberList& other) {
    if (this != &other) {
      clear();
      reserve(other.size());
      for (const T& item : other) push_back(item);
    }
    return *this;
  }
  // Takes the other's values over when both use the same memory, else moves them one by one into
  // its own: a list never holds memory of a storage it was not made for.
  MemberList& operator=(MemberList&& other) noexcept(false) {
    if (this == &other) return *this;
    if (resource_ == other.resource_) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      counts_ = std::exchange(other.counts_, 0);
    } else {
      clear();
      reserve(other.size());
      for (T& item : other) push_back(std::move(item));
      other.clear();
    }
    return *this;
  }
  ~MemberList() {
    if ((counts_ & kOwnsNothing) == 0) release();
  }

  std::size_t size() const { return counts_ & kSizeMask; }
  bool empty() const { return size() == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size(); }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size(); }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size() - 1]; }
  const T& back() const { return data_[size() - 1]; }

  void reserve(std::size_t wanted) {
    if (wanted <= capacity()) return;
    if (wanted > kMaxCapacity) throw std::bad_alloc();
    T* grown = static_cast<T*>(memory()->allocate(wanted * sizeof(T), alignof(T)));
    std::uninitialized_move(data_, end(), grown);
    const std::uint64_t size = counts_ & kSizeMask;
    release();
    data_ = grown;
    counts_ = size | static_cast<std::uint64_t>(wanted) << 32;  // a new block: the mark goes
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size() == capacity()) [[unlikely]] grow();
    T* made = std::construct_at(end(), std::forward<Args>(args)...);
    counts_ = (counts_ & ~kOwnsNothing) + 1;
    return *made;
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }

  void clear() {
    member_list_detail::Destroy<T>::run(data_, end());
    counts_ &= ~kSizeMask;
  }

  // Says that no value of the list owns anything and that its storage is freed as a whole (a
  // graph's arena): the list then goes without visiting its values, which in a large graph are
  // no longer in the cache. Adding a value takes the mark away.
  void mark_owning_nothing() { counts_ |= kOwnsNothing; }

  friend bool operator==(const MemberList& a, const MemberList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

 private:
  std::size_t capacity() const { return (counts_ & ~kOwnsNothing) >> 32; }
  [[gnu::noinline]] void grow() { reserve(std::max<std::size_t>(4, capacity() * 2)); }
  std::pmr::memory_resource* memory() const { return resource_ != nullptr ? resource_ : std::pmr::new_delete_resource(); }
  void release() {
    clear();
    if (data_ != nullptr) memory()->deallocate(data_, capacity() * sizeof(T), alignof(T));
    data_ = nullptr;
    counts_ = 0;
  }

  T* data_ = nullptr;
  // The size in the low half, the capacity in the high half: one word, so that reading both just
  // after the last value was added does not wait for the size stored a moment before.
  // The top bit is the mark of mark_owning_nothing().
  static constexpr std::uint64_t kSizeMask = 0xFFFF'FFFFu;
  static constexpr std::uint64_t kOwnsNothing = std::uint64_t{1} << 63;
  static constexpr std::size_t kMaxCapacity = 0x7FFF'FFFFu;
  std::uint64_t counts_ = 0;
  std::pmr::memory_resource* resource_ = nullptr;  // null: the heap
};

}  // namespace nrbf
