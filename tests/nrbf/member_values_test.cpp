// An object's member values: kept inside the object up to four, on the heap beyond, and equal
// after every copy and move either way, Decimals (which own their text) included.
#include <gtest/gtest.h>

#include <string>

#include "nrbf/graph.hpp"

namespace {

using nrbf::MemberValues;
using nrbf::Value;

MemberValues Sample(std::size_t count) {
  MemberValues values;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 3 == 0) values.emplace_back(nrbf::Decimal("12." + std::to_string(i)));
    else if (i % 3 == 1) values.emplace_back(std::int32_t(static_cast<std::int32_t>(i)));
    else values.push_back(nrbf::Ref{static_cast<nrbf::NodeIndex>(i)});
  }
  return values;
}

TEST(MemberValues, KeepTheirValuesThroughGrowthCopiesAndMoves) {
  for (std::size_t count : {0u, 1u, 4u, 5u, 9u, 40u}) {
    SCOPED_TRACE(count);
    MemberValues values = Sample(count);
    ASSERT_EQ(values.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const Value& v = values[i];
      if (i % 3 == 0) {
        EXPECT_EQ(std::get<nrbf::Decimal>(v).text(), "12." + std::to_string(i));
      } else if (i % 3 == 1) {
        EXPECT_EQ(std::get<std::int32_t>(v), static_cast<std::int32_t>(i));
      } else {
        EXPECT_EQ(std::get<nrbf::Ref>(v).node, i);
      }
    }
    MemberValues copy = values;
    EXPECT_EQ(copy, values);
    MemberValues moved = std::move(copy);
    EXPECT_EQ(moved, values);
    EXPECT_TRUE(copy.empty()) << "a moved-from list is left empty";
    copy = moved;  // assigning into the emptied list
    EXPECT_EQ(copy, values);
    MemberValues other = Sample(count + 3);
    other = std::move(moved);
    EXPECT_EQ(other, values);
    const MemberValues& same = other;
    other = same;  // assigning a list to itself keeps its values
    EXPECT_EQ(other, values);
  }
}

TEST(MemberValues, ComeFromAListOrAVectorInOrder) {
  const MemberValues listed{Value(std::int32_t{1}), Value(2.5), Value(nrbf::Null{}), Value(true), Value(std::int16_t{7})};
  std::vector<Value> vector{Value(std::int32_t{1}), Value(2.5), Value(nrbf::Null{}), Value(true), Value(std::int16_t{7})};
  EXPECT_EQ(MemberValues(std::move(vector)), listed);
  EXPECT_EQ(listed.back(), Value(std::int16_t{7}));
}

}  // namespace
