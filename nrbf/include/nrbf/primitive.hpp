// Compile-time links between primitive type codes and the C++ types that hold them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "nrbf/types.hpp"

namespace nrbf {

// Has no general definition, so only the types specialized below have a code. For others,
// Primitive is false and primitive_code_v does not compile.
template <class T>
struct PrimitiveCode;

#define NRBF_PRIMITIVE_CODE(CPP, CODE) \
  template <>                          \
  struct PrimitiveCode<CPP> {          \
    static constexpr PrimitiveType value = PrimitiveType::CODE; \
  };
// Types are matched exactly: char16_t and std::uint16_t have the same width but are distinct
// types, so they map to Char and UInt16 separately.
NRBF_PRIMITIVE_CODE(bool, Boolean)
NRBF_PRIMITIVE_CODE(std::uint8_t, Byte)
NRBF_PRIMITIVE_CODE(char16_t, Char)
NRBF_PRIMITIVE_CODE(Decimal, Decimal)
NRBF_PRIMITIVE_CODE(double, Double)
NRBF_PRIMITIVE_CODE(std::int16_t, Int16)
NRBF_PRIMITIVE_CODE(std::int32_t, Int32)
NRBF_PRIMITIVE_CODE(std::int64_t, Int64)
NRBF_PRIMITIVE_CODE(std::int8_t, SByte)
NRBF_PRIMITIVE_CODE(float, Single)
NRBF_PRIMITIVE_CODE(TimeSpan, TimeSpan)
NRBF_PRIMITIVE_CODE(DateTime, DateTime)
NRBF_PRIMITIVE_CODE(std::uint16_t, UInt16)
NRBF_PRIMITIVE_CODE(std::uint32_t, UInt32)
NRBF_PRIMITIVE_CODE(std::uint64_t, UInt64)
#undef NRBF_PRIMITIVE_CODE

template <class T>
concept Primitive = requires { PrimitiveCode<T>::value; };

// Goes from type to code at compile time, so primitive_code_v<float> is PrimitiveType::Single;
// visit_primitive_type goes the other way for a code known only at run time.
template <class T>
inline constexpr PrimitiveType primitive_code_v = PrimitiveCode<T>::value;

// Calls f(std::type_identity<T>{}) with the C++ type of a value primitive code. The code must
// be one that carries a value (is_value_primitive).
template <class F>
decltype(auto) visit_primitive_type(PrimitiveType type, F&& f) {
  // The type_identity argument is an empty tag that carries the type without building a value of
  // it. The calls share one deduced return type, so f must return the same type for every
  // primitive.
  switch (type) {
    case PrimitiveType::Boolean: return f(std::type_identity<bool>{});
    case PrimitiveType::Byte: return f(std::type_identity<std::uint8_t>{});
    case PrimitiveType::Char: return f(std::type_identity<char16_t>{});
    case PrimitiveType::Decimal: return f(std::type_identity<Decimal>{});
    case PrimitiveType::Double: return f(std::type_identity<double>{});
    case PrimitiveType::Int16: return f(std::type_identity<std::int16_t>{});
    case PrimitiveType::Int32: return f(std::type_identity<std::int32_t>{});
    case PrimitiveType::Int64: return f(std::type_identity<std::int64_t>{});
    case PrimitiveType::SByte: return f(std::type_identity<std::int8_t>{});
    case PrimitiveType::Single: return f(std::type_identity<float>{});
    case PrimitiveType::TimeSpan: return f(std::type_identity<TimeSpan>{});
    case PrimitiveType::DateTime: return f(std::type_identity<DateTime>{});
    case PrimitiveType::UInt16: return f(std::type_identity<std::uint16_t>{});
    case PrimitiveType::UInt32: return f(std::type_identity<std::uint32_t>{});
    // UInt64 takes the default so that each path returns. Null, String or an unused code would
    // land here too and be handled as std::uint64_t, hence the precondition.
    default: return f(std::type_identity<std::uint64_t>{});
  }
}

}  // namespace nrbf
