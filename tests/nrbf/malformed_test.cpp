// Malformed streams, each refused with the byte offset, the record and the reason. Every case
// is one fault in an otherwise valid stream.
#include <gtest/gtest.h>

#include <functional>

#include "nrbf/reader.hpp"
#include "stream_builder.hpp"

namespace {

using namespace nrbf_test;
using nrbf::BinaryArrayType;

// Feeds the reader hand-built broken streams and checks how it refuses them. A table entry builds
// its stream and returns the expected offset, and one test loops over the table comparing offset,
// record name and reason with the ReadError. The offset is usually the start of the offending
// record rather than the byte where reading stopped. A second test cuts one valid stream at each
// possible length.
struct Case {
  const char* name;
  // Builds the stream and returns the offset the error must name.
  std::function<std::size_t(Stream&)> build;
  const char* record;
  const char* reason;
};

// A class A with a string member s and an Int32 member n, in library 2, at the stream's start.
std::size_t class_a(Stream& s) {
  s.header(1).library(2, "Lib");
  // This is 26: 17 bytes of header and 9 of library record (type byte, 4-byte id, length byte,
  // "Lib"). The values of s and n are left for the caller to append, in that order.
  const std::size_t at = s.size();
  s.class_with_types(1, "A", {"s", "n"}, {str(), prim(PrimitiveType::Int32)}, 2);
  return at;
}

// An offset of 17 recurs because the header is one type byte and four 4-byte integers, so the
// first record after it starts there. Faults in the header itself, or in the root it names, are
// reported at 0.
const std::vector<Case> kCases = {
    {"empty stream", [](Stream&) { return std::size_t{0}; }, "SerializationHeader", "empty stream"},
    {"no header", [](Stream& s) { s.string(1, "x").end(); return std::size_t{0}; }, "SerializationHeader",
     "stream starts with BinaryObjectString instead of a SerializationHeader"},
    {"version 2.0", [](Stream& s) { s.header(1, 2, 0).string(1, "x").end(); return std::size_t{0}; }, "SerializationHeader",
     "format version 2.0 is not 1.0"},
    {"library never defined",
     [](Stream& s) {
       s.header(1);
       s.class_with_types(1, "A", {"n"}, {prim(PrimitiveType::Int32)}, 5).i32(0).end();
       return std::size_t{17};
     },
     "ClassWithMembersAndTypes", "library id 5 is not defined"},
    {"class id never defined",
     [](Stream& s) { s.header(1).class_with_id(1, 7).end(); return std::size_t{17}; }, "ClassWithId", "class id 7 is not defined"},
    {"reference to an object that never comes",
     [](Stream& s) {
       class_a(s);
       // Taken after the class record, so the expected offset is that of the reference. The fault
       // can only be known once the whole stream has been read, which means the reader has to
       // remember where a reference stood.
       const std::size_t at = s.size();
       s.ref(9).i32(0).end();
       return at;
     },
     "MemberReference", "object 9 is referenced but never defined"},
    {"root never defined", [](Stream& s) { s.header(5).string(1, "x").end(); return std::size_t{0}; }, "SerializationHeader",
     "root object 5 is never defined"},
    {"duplicate object id",
     [](Stream& s) {
       s.header(1).string(1, "x");
       // The second definition is blamed, not the first: 17 bytes of header plus 7 for the first
       // string give 24.
       const std::size_t at = s.size();
       s.string(1, "y").end();
       return at;
     },
     "BinaryObjectString", "object id 1 is defined twice"},
    {"an object's own id taken again by a record inside it",
     [](Stream& s) {
       s.header(1).library(2, "Lib");
       s.class_with_types(1, "A", {"s", "n"}, {str(), prim(PrimitiveType::Int32)}, 2);
       const std::size_t at = s.size();
       // Object 1 is still being read when its member claims the same id, so an id has to count as
       // taken from the start of its record, not from its end.
       s.string(1, "x").i32(0).end();
       return at;
     },
     "BinaryObjectString", "object id 1 is defined twice"},
    {"an object defined after its reference and then again",
     [](Stream& s) {
       // The first string 2 is legitimate, since it resolves the earlier reference. Only the
       // second one is a duplicate.
       s.header(1).object_array(1, 1).ref(2).string(2, "x");
       const std::size_t at = s.size();
       s.string(2, "y").end();
       return at;
     },
     "BinaryObjectString", "object id 2 is defined twice"},
    {"the first of several references to objects that never come",
     [](Stream& s) {
       s.header(1).object_array(1, 3);
       const std::size_t at = s.size();
       // Two ids stay unresolved and 9 is referenced twice. The error must name the earliest
       // reference in the stream, not the lowest id or the last occurrence.
       s.ref(9).ref(8).ref(9).end();
       return at;
     },
     "MemberReference", "object 9 is referenced but never defined"},
    {"null run longer than its array",
     [](Stream& s) {
       s.header(1).object_array(1, 2);
       const std::size_t at = s.size();
       s.nulls256(3).end();
       return at;
     },
     "ObjectNullMultiple256", "null run of 3 is longer than the 2 elements left in the array"},
    {"null run in a class member",
     [](Stream& s) {
       class_a(s);
       const std::size_t at = s.size();
       // The class has two members, so a run of 2 would match by count. It is refused because runs
       // are accepted only among array elements.
       s.nulls256(2).end();
       return at;
     },
     "ObjectNullMultiple256", "a null run outside an array"},
    {"invalid UTF-8",
     [](Stream& s) { s.header(1).string(1, "caf\xC3").end(); return std::size_t{17}; }, "BinaryObjectString",
     "the string is not valid UTF-8"},
    {"overlong UTF-8",
     [](Stream& s) { s.header(1).string(1, "\xC0\xAF").end(); return std::size_t{17}; }, "BinaryObjectString",
     "the string is not valid UTF-8"},
    {"method call",
     [](Stream& s) { s.header(1).u8(21).i32(0).end(); return std::size_t{17}; }, "MethodCall",
     "remoting method records are not part of a serialized object graph"},
    {"method return",
     [](Stream& s) { s.header(1).u8(22).i32(0).end(); return std::size_t{17}; }, "MethodReturn",
     "remoting method records are not part of a serialized object graph"},
    {"stream ends before MessageEnd", [](Stream& s) { s.header(1).string(1, "x"); return s.size(); }, "stream",
     "stream ends before MessageEnd"},
    {"stream ends inside a record",
     [](Stream& s) { s.header(1).u8(6).i32(1).u8(40).raw("short"); return std::size_t{17}; }, "BinaryObjectString",
     "stream ends inside the string (40 bytes needed, 5 left)"},
    {"stream ends inside a class",
     [](Stream& s) { return class_a(s); }, "ClassWithMembersAndTypes", "stream ends where a value is expected"},
    {"unknown record type", [](Stream& s) { s.header(1).u8(0x30).end(); return std::size_t{17}; }, "unknown record type 48",
     "not a record type of the format"},
    {"member record at the top level", [](Stream& s) { s.header(1).null().end(); return std::size_t{17}; }, "ObjectNull",
     "a member value record outside any object"},
    {"primitive for a string member",
     [](Stream& s) {
       class_a(s);
       const std::size_t at = s.size();
       // Member s is declared as a string, so a typed primitive in its place is refused even
       // though the record itself is well formed.
       s.typed(PrimitiveType::Int32).i32(1).i32(0).end();
       return at;
     },
     "MemberPrimitiveTyped", "cannot hold a value of declared type String"},
    {"reference to a string where a class is declared",
     [](Stream& s) {
       s.header(1).library(2, "Lib");
       s.class_with_types(1, "A", {"next"}, {cls("A", 2)}, 2);
       const std::size_t at = s.size();
       // The string arrives after the reference, so the type can only be checked then, yet the
       // error points back at the reference.
       s.ref(3).string(3, "x").end();
       return at;
     },
     "MemberReference", "object 3 cannot fill a member of declared type Class"},
    {"primitive type String in MemberPrimitiveTyped",
     [](Stream& s) {
       s.header(1).object_array(1, 1);
       const std::size_t at = s.size();
       // String has a primitive type code, 18, but a string value needs a string record with an
       // object id, so the code is refused here.
       s.typed(PrimitiveType::String).text("x").end();
       return at;
     },
     "MemberPrimitiveTyped", "invalid primitive type 18"},
    {"DateTime past year 9999",
     [](Stream& s) {
       s.header(1).object_array(1, 1);
       const std::size_t at = s.size();
       // The low 62 bits of a DateTime hold the ticks and the top two its kind. This sets all the
       // tick bits and leaves the kind 0, giving 4611686018427387903 ticks.
       s.typed(PrimitiveType::DateTime).u64(0x3FFF'FFFF'FFFF'FFFFull).end();
       return at;
     },
     "MemberPrimitiveTyped", "DateTime ticks 4611686018427387903 are past year 9999"},
    {"Decimal that is no number",
     [](Stream& s) {
       s.header(1).object_array(1, 1);
       const std::size_t at = s.size();
       // Many number parsers would take an exponent; Decimal text may not have one.
       s.typed(PrimitiveType::Decimal).text("1e5").end();
       return at;
     },
     "MemberPrimitiveTyped", "Decimal text \"1e5\" is not a decimal number"},
    {"negative array length",
     [](Stream& s) { s.header(1).object_array(1, -1).end(); return std::size_t{17}; }, "ArraySingleObject", "negative array length -1"},
    {"rank 2 for a single array",
     [](Stream& s) {
       // Lengths 1 and 1 call for one element and one is supplied, so the rank is the only fault.
       s.header(1).binary_array(1, BinaryArrayType::Single, {1, 1}, {}, prim(PrimitiveType::Int32)).i32(0).end();
       return std::size_t{17};
     },
     "BinaryArray", "invalid rank 2 for this array type"},
    {"member count past the end",
     [](Stream& s) { s.header(1).u8(4).i32(1).text("A").i32(1'000'000).end(); return std::size_t{17}; },
     "SystemClassWithMembersAndTypes", "member count 1000000 does not fit in the stream"},
    {"object id 0", [](Stream& s) { s.header(1).string(0, "x").end(); return std::size_t{17}; }, "BinaryObjectString",
     "object id 0 is not allowed"},
    {"string length in 6 bytes",
     [](Stream& s) { s.header(1).u8(6).i32(1).raw("\x80\x80\x80\x80\x80\x01").end(); return std::size_t{17}; },
     "BinaryObjectString", "length of the string is not a valid 7-bit encoded integer"},
    // Lengths that would make the reader allocate far beyond the input.
    {"huge primitive array",
     [](Stream& s) { s.header(1).primitive_array(1, 100'000'000, PrimitiveType::Int64).end(); return std::size_t{17}; },
     "ArraySinglePrimitive", "array of 100000000 Int64 values runs past the end of the stream"},
    {"huge array of nulls",
     [](Stream& s) {
       s.header(1).object_array(1, 100'000'000);
       const std::size_t at = s.size();
       // A null run takes the same few bytes whatever its count, so the remaining input cannot
       // bound the array as it does for primitives. A separate limit on elements filled by null
       // runs has to stop it.
       s.nulls(100'000'000).end();
       return at;
     },
     "ObjectNullMultiple", "null runs fill more elements than this stream may hold"},
    {"records nested too deep",
     [](Stream& s) {
       s.header(1).library(2, "Lib");
       // Depth 0 defines Box and depths 1 to 129 reuse its definition through 9-byte ClassWithId
       // records, each one the inner member of the record before. Ids run from -3 downwards, so
       // none repeats.
       for (int depth = 0; depth <= 129; ++depth) {
         if (depth == 0) s.class_with_types(1, "Box", {"inner"}, {cls("Box", 2)}, 2);
         else s.class_with_id(-depth - 2, 1);
       }
       // Header 17, library 9, the Box definition 32, then the 128 ClassWithId records that are
       // accepted: 1210, the start of the record at depth 129.
       return std::size_t{17 + 9 + 32 + 128 * 9};
     },
     "ClassWithId", "records nested deeper than 128"},
};

TEST(Malformed, EachStreamIsRefusedWithItsOffsetRecordAndReason) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Stream s;
    const std::size_t offset = c.build(s);
    try {
      nrbf::read(s.bytes());
      // A stream that is read throws nothing, so the failure has to be recorded here.
      ADD_FAILURE() << "was read";
    } catch (const nrbf::ReadError& error) {
      EXPECT_EQ(error.offset(), offset) << error.what();
      EXPECT_EQ(error.record(), c.record) << error.what();
      EXPECT_EQ(error.reason(), c.reason) << error.what();
    }
  }
}

TEST(Malformed, EveryTruncationOfAValidStreamIsRefused) {
  Stream s;
  s.header(1).library(2, "Lib");
  s.class_with_types(1, "A", {"s", "n", "list"}, {str(), prim(PrimitiveType::Int32), obj_array()}, 2);
  // The list member refers forward to array 4, and the array later refers back to string 3. Cuts
  // therefore fall inside records, between them, and while a reference is still unresolved.
  s.string(3, "text").i32(7).ref(4);
  s.object_array(4, 3).typed(PrimitiveType::Double).f64(1.5).ref(3).null().end();
  const auto& bytes = s.bytes();
  // Stops one short of the full size, so the longest cut lacks only the final MessageEnd byte.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(nrbf::read(std::span(bytes.data(), length)), nrbf::ReadError) << "length " << length;
  }
  // Shows that the uncut stream is valid, so the refusals above come from the cuts alone.
  EXPECT_NO_THROW(nrbf::read(bytes));
}

}  // namespace
