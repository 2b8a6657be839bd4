// Primitive values as raw bytes (the MemberPrimitiveUnTyped form), in both directions.
#pragma once

#include <cstddef>

#include "input.hpp"
#include "nrbf/graph.hpp"
#include "output.hpp"

namespace nrbf::detail {

// Reads one value of a value primitive type, refusing values the platform would refuse
// (DateTime ticks out of range, Char outside one UTF-16 unit, Decimal text that does not parse).
Value read_primitive(Input& input, PrimitiveType type);
// The same, built in place at the end of an object's members or an array's elements.
void append_primitive(Input& input, PrimitiveType type, std::vector<Value>& out);
void append_primitive(Input& input, PrimitiveType type, ValueList& out);
PrimitiveItems read_primitive_items(Input& input, PrimitiveType type, std::size_t count);

// Writes a value, which must hold a primitive; throws WriteError otherwise.
void write_primitive(Output& output, const Value& value);
void write_primitive_items(Output& output, const PrimitiveItems& items);

bool is_decimal_text(std::string_view text);

}  // namespace nrbf::detail
