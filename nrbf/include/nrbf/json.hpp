// A JSON view of a read stream for people and tests: objects carry "$id" (negative for inline
// value types), classes their name in "__class__", arrays are {"$id", "items"} with the
// elements row-major, a second visit of an object is {"$ref": id}, strings are inlined,
// DateTime is its raw 64-bit field, Decimal its text, Char a one-character string.
#pragma once

#include <string>
#include <string_view>

#include "nrbf/graph.hpp"

namespace nrbf {

// {"file", "size", "nrbf": {"stream_end", "trailing_bytes", "root_id", "libraries", "root", "ok"}}
std::string to_json(const Document& document, std::string_view file_name);
// {"file", "size", "nrbf": {"ok": false, "error": reason}}
std::string refusal_json(std::string_view file_name, std::size_t size, std::string_view reason);

}  // namespace nrbf
