// Reading a stream into a Graph. The input is untrusted: every length is checked against the
// bytes left, nesting is bounded, and anything malformed is refused with a ReadError naming the
// byte offset and the record. Nothing is ever instantiated by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "nrbf/errors.hpp"
#include "nrbf/graph.hpp"

namespace nrbf {

// Records nested inside records (value types inline in members and arrays) deeper than this
// are refused; the writer refuses to nest deeper as well, so what it writes can be read.
inline constexpr std::size_t kMaxNesting = 128;

struct ReadLimits {
  std::size_t max_nesting = kMaxNesting;
  // Every element of an object array costs at least one byte, except those filled by null runs.
  // Null runs may fill this many elements plus one per byte of input.
  std::size_t null_run_allowance = 1u << 16;
  // Absolute caps, whatever the input size.
  std::size_t max_objects = 1u << 24;
  std::size_t max_elements = 1u << 28;
};

// Reads one stream. Bytes after MessageEnd are ignored, as the platform serializer ignores
// them, and reported in Document::warnings. Throws ReadError.
Document read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
