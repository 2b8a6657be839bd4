// The byte that opens a record of each type in a stream, for the reader and the writer alike.
#pragma once

#include <cstdint>

#include "nrbf/types.hpp"

namespace nrbf::detail {

constexpr std::uint8_t code(RecordType type) { return static_cast<std::uint8_t>(type); }

}  // namespace nrbf::detail
