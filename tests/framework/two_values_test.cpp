/*
 * Checks the pairs of integers and strings whose two fields are reachable under several accessor
 * names, along with the text form and random draw of the integer pair.
 */
#include "framework/timers/two_values.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/math/random_helper.h"

namespace fg {
namespace {

TEST(TwoIntTest, GetStringLayout) {
  EXPECT_EQ(TwoInt(4, 4).GetString(), " x: 4 _ y:4");
  EXPECT_EQ(TwoInt(-12, 0).GetString(), " x: -12 _ y:0");
}

TEST(TwoIntTest, AliasesShareTheTwoFields) {
  // x, i and var1 all stand for the first field, and y, j and var2 for the second.
  TwoInt t;
  t.set_x(3);
  t.set_j(8);
  EXPECT_EQ(t.one, 3);
  EXPECT_EQ(t.two, 8);
  EXPECT_EQ(t.var1(), 3);
  EXPECT_EQ(t.i(), 3);
  EXPECT_EQ(t.var2(), 8);
  EXPECT_EQ(t.y(), 8);
}

TEST(TwoIntTest, RandIntCoversBothEnds) {
  RandomHelper::SetSeed(11);
  std::set<int32_t> seen;
  const TwoInt range(2, 5);
  // Both ends belong to the range, so four values are possible; 400 draws make missing one of them
  // practically impossible.
  for (int i = 0; i < 400; ++i) seen.insert(range.RandInt());
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4, 5}));
}

TEST(TwoStringTest, DefaultsAndAliases) {
  TwoString s;
  EXPECT_EQ(s.one, "");
  EXPECT_EQ(s.two, "");
  TwoString named("a", "b");
  named.set_str2("c");
  EXPECT_EQ(named.str1(), "a");
  EXPECT_EQ(named.two, "c");
}

}  // namespace
}  // namespace fg
