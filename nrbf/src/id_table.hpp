// Object ids of a stream mapped to indices. Writers number objects from 1 upwards (value types
// downwards), so ids near zero are kept in vectors and only outlying ids, which a hostile
// stream may use, go to a hash map.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nrbf::detail {

class IdTable {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFF'FFFFu;

  // Ids within +-dense_limit go to the vectors, which grow only as far as the ids seen.
  explicit IdTable(std::size_t dense_limit) : dense_limit_(dense_limit) {}

  // Room for ids up to `expected` either way, so that a stream's ids do not grow it step by step.
  void reserve(std::size_t expected) {
    positive_.reserve(std::min(expected, dense_limit_));
    negative_.reserve(std::min(expected, dense_limit_));
  }

  std::uint32_t find(std::int32_t id) const {
    const std::uint64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
    if (magnitude < dense_limit_) {
      const auto& dense = id < 0 ? negative_ : positive_;
      return magnitude < dense.size() ? dense[magnitude] : kAbsent;
    }
    const auto found = sparse_.find(id);
    return found == sparse_.end() ? kAbsent : found->second;
  }

  // Inserts unless present; returns the value now stored and whether it was inserted.
  std::pair<std::uint32_t, bool> emplace(std::int32_t id, std::uint32_t value) {
    const std::uint64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
    if (magnitude < dense_limit_) {
      auto& dense = id < 0 ? negative_ : positive_;
      if (magnitude >= dense.size()) dense.resize(std::max<std::size_t>(magnitude + 1, dense.size() * 2), kAbsent);
      if (dense[magnitude] != kAbsent) return {dense[magnitude], false};
      dense[magnitude] = value;
      return {value, true};
    }
    const auto [found, inserted] = sparse_.try_emplace(id, value);
    return {found->second, inserted};
  }

  void assign(std::int32_t id, std::uint32_t value) {
    const auto [stored, inserted] = emplace(id, value);
    if (!inserted && stored != value) {
      const std::uint64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
      if (magnitude < dense_limit_) {
        (id < 0 ? negative_ : positive_)[magnitude] = value;
      } else {
        sparse_[id] = value;
      }
    }
  }

 private:
  std::size_t dense_limit_;
  std::vector<std::uint32_t> positive_;
  std::vector<std::uint32_t> negative_;
  std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace nrbf::detail
