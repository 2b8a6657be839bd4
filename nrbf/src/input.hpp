// A bounds-checked cursor over the stream. Every read names the record being read when it
// fails, so that an error says where and in what the stream went wrong.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "nrbf/errors.hpp"
#include "nrbf/types.hpp"

namespace nrbf::detail {

// Record code used for errors that belong to no record (the stream running out between records).
inline constexpr std::uint16_t kNoRecord = 0x100;

class Input {
 public:
  struct Context {
    std::size_t offset = 0;
    std::uint16_t record = kNoRecord;
  };

  explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t pos() const { return pos_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  std::uint8_t peek() const { return bytes_[pos_]; }
  const std::uint8_t* here() const { return bytes_.data() + pos_; }
  const std::uint8_t* end() const { return bytes_.data() + bytes_.size(); }

  Context context() const { return context_; }
  void set_context(Context context) { context_ = context; }

  [[noreturn]] void fail(const std::string& reason) const {
    throw ReadError(context_.offset, context_.record == kNoRecord ? "stream" : record_name(static_cast<std::uint8_t>(context_.record)),
                    reason);
  }

  void need(std::size_t count, const char* what) const {
    if (count > remaining()) [[unlikely]] fail_short(count, what);
  }

  void skip(std::size_t count) { pos_ += count; }

  std::uint8_t u8(const char* what) {
    need(1, what);
    return bytes_[pos_++];
  }

  template <class T>
  T fixed(const char* what) {
    need(sizeof(T), what);
    T value;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, here(), sizeof(T));
    } else {
      std::uint8_t reversed[sizeof(T)];
      for (std::size_t i = 0; i < sizeof(T); ++i) reversed[i] = here()[sizeof(T) - 1 - i];
      std::memcpy(&value, reversed, sizeof(T));
    }
    pos_ += sizeof(T);
    return value;
  }

  std::int32_t i32(const char* what) { return fixed<std::int32_t>(what); }

  // A LengthPrefixedString: 7-bit encoded byte count, then UTF-8.
  std::string text(const char* what);

 private:
  // Out of line, so that the checks every read makes stay a compare and a branch.
  [[noreturn, gnu::noinline, gnu::cold]] void fail_short(std::size_t count, const char* what) const {
    fail(std::string("stream ends inside ") + what + " (" + std::to_string(count) + " bytes needed, " +
         std::to_string(remaining()) + " left)");
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  Context context_;
};

// Makes a record the context of errors for its lifetime, then restores the enclosing one.
class RecordScope {
 public:
  RecordScope(Input& input, std::size_t offset, std::uint8_t record) : input_(input), saved_(input.context()) {
    input_.set_context({offset, record});
  }
  ~RecordScope() { input_.set_context(saved_); }
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;

 private:
  Input& input_;
  Input::Context saved_;
};

}  // namespace nrbf::detail
