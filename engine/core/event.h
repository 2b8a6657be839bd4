#pragma once
// Multicast events. A handler is either a member function of an object (removed by naming the
// same object and function) or any callable (removed by the token Add returned). Raise works on
// a copy of the list, so handlers may add or remove handlers while it runs; a handler removed
// meanwhile, or whose object has been destroyed, is skipped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct EventToken {
  uint64_t id = 0;
  constexpr bool IsNull() const { return id == 0; }
  constexpr bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  EventToken Add(Callback fn) { return AddEntry(std::move(fn), nullptr, {}, {}); }

  // Subscribes `object->method`. Subscribing the same pair twice gives two subscriptions, as
  // with any multicast delegate; Remove takes one of them away.
  template <class T>
  EventToken Add(T* object, void (T::*method)(Args...)) {
    Handle owner{};
    if constexpr (std::is_base_of_v<Object, T>) owner = object->GetHandle();
    return AddEntry([object, method](Args... a) { (object->*method)(a...); }, object, KeyOf(method), owner);
  }

  // Removes the last subscription of this pair; false when there is none.
  template <class T>
  bool Remove(T* object, void (T::*method)(Args...)) {
    auto key = KeyOf(method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->object == object && (*it)->method == key) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  bool Remove(EventToken token) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->token == token.id; });
    if (it == entries_.end()) return false;
    (*it)->removed = true;
    entries_.erase(it);
    return true;
  }

  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  bool HasListeners() const { return !entries_.empty(); }
  size_t ListenerCount() const { return entries_.size(); }

  void Raise(Args... args) const {
    auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      if (!e->owner.IsNull() && !Object::Alive(e->owner)) continue;
      e->fn(args...);
    }
  }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    Callback fn;
    const void* object;
    MethodKey method;
    Handle owner;
    uint64_t token;
    bool removed = false;
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  EventToken AddEntry(Callback fn, const void* object, MethodKey key, Handle owner) {
    uint64_t id = ++nextToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(fn), object, key, owner, id}));
    return {id};
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  uint64_t nextToken_ = 0;
};

}  // namespace engine
