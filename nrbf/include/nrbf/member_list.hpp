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
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)),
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
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    } else {
      clear();
      reserve(other.size());
      for (T& item : other) push_back(std::move(item));
      other.clear();
    }
    return *this;
  }
  ~MemberList() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  std::pmr::memory_resource* resource() const { return resource_; }
  const T& back() const { return data_[size_ - 1]; }

  void reserve(std::size_t wanted) {
    if (wanted <= capacity_) return;
    if (wanted > 0xFFFF'FFFFu) throw std::bad_alloc();
    T* grown = static_cast<T*>(memory()->allocate(wanted * sizeof(T), alignof(T)));
    std::uninitialized_move(data_, data_ + size_, grown);
    const std::uint32_t size = size_;
    release();
    data_ = grown;
    size_ = size;
    capacity_ = static_cast<std::uint32_t>(wanted);
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) [[unlikely]] grow();
    T* made = std::construct_at(data_ + size_, std::forward<Args>(args)...);
    ++size_;
    return *made;
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }

  void clear() {
    member_list_detail::Destroy<T>::run(data_, data_ + size_);
    size_ = 0;
  }

  // Lets the values go without destroying them or giving their memory back: for a list whose
  // values own nothing and whose storage is freed as a whole.
  void forget() {
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  friend bool operator==(const MemberList& a, const MemberList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

 private:
  [[gnu::noinline]] void grow() { reserve(std::max<std::size_t>(4, std::size_t{capacity_} * 2)); }
  std::pmr::memory_resource* memory() const { return resource_ != nullptr ? resource_ : std::pmr::new_delete_resource(); }
  void release() {
    clear();
    if (data_ != nullptr) memory()->deallocate(data_, std::size_t{capacity_} * sizeof(T), alignof(T));
    data_ = nullptr;
    capacity_ = 0;
  }

  T* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
  std::pmr::memory_resource* resource_ = nullptr;  // null: the heap
};

}  // namespace nrbf
