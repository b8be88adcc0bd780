/*
 * Checks stateless geometry, digit, scalar, angle and movement helpers with fixed inputs. Tables
 * cover the cases where a formula changes branch, such as vertical lines, touching rectangles and
 * angles on a range boundary. Expected values are worked out by hand, and float comparisons allow
 * for rounding where a result is computed.
 */
#include "framework/math/math_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/math/angle_helper.h"
#include "framework/math/move_helper.h"

namespace fg {
namespace {

using ::testing::ElementsAre;

TEST(MathHelperTest, GetIntersectionOfLines) {
  // The inputs define infinite lines, not segments: in "first vertical" the line y = 2x meets x =
  // -1 at y = -2, outside both point pairs. Parallel lines yield (0, 0), which a caller cannot
  // tell from a real crossing at the origin.
  const struct {
    const char* name;
    Vector2 a0, a1, b0, b1, expected;
  } cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}},
      {"second vertical", {0, 1}, {2, 2}, {4, -5}, {4, 5}, {4, 3}},
      {"first vertical", {-1, 0}, {-1, 9}, {0, 0}, {1, 2}, {-1, -2}},
      {"both vertical", {1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}},
      {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 0}},
  };
  for (const auto& c : cases) {
    const Vector2 p = MathHelper::GetIntersection(c.a0, c.a1, c.b0, c.b1);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.name;
  }
}

TEST(MathHelperTest, RectanglesCollideOnlyWithPositiveOverlap) {
  const struct {
    float x1, y1, w1, h1, x2, y2, w2, h2;
    bool collide;
  } cases[] = {
      {0, 0, 1, 1, 1, 0, 1, 1, false},                                       // touching edges
      {0, 0, 1, 1, 1, 1, 1, 1, false},                                       // touching corners
      {0, 0, 1, 1, 0.5f, 0.5f, 1, 1, true}, {0, 0, 4, 4, 1, 1, 1, 1, true},  // one inside the other
      {0, 0, 1, 1, 0, 2, 1, 1, false},
  };
  for (const auto& c : cases) {
    // The first overload takes a corner with width and height, the second takes opposite corners.
    // Both must agree on each row.
    EXPECT_EQ(MathHelper::isCollsionWithRect(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2),
              c.collide);
    EXPECT_EQ(
        MathHelper::isCollsionWithRect(Vector2(c.x1, c.y1), Vector2(c.x1 + c.w1, c.y1 + c.h1),
                                       Vector2(c.x2, c.y2), Vector2(c.x2 + c.w2, c.y2 + c.h2)),
        c.collide);
  }
}

TEST(MathHelperTest, SpliteIntNumTakesLowDigits) {
  // With three digits wanted, 1234 loses its leading 1, while 7 is padded with zeros. The flag
  // puts the highest digit first.
  EXPECT_THAT(MathHelper::SpliteIntNum(1234, 3, true), ElementsAre(2, 3, 4));
  EXPECT_THAT(MathHelper::SpliteIntNum(1234, 3, false), ElementsAre(4, 3, 2));
  EXPECT_THAT(MathHelper::SpliteIntNum(7, 3, true), ElementsAre(0, 0, 7));
}

TEST(MathHelperTest, ScalarBoundaries) {
  // The order is min, max, value. A value of 3 gives (3 - 2) / (6 - 2) = 0.25, and values outside
  // the range are clamped to 0 or 1.
  EXPECT_EQ(MathHelper::GetLerpRateWithMaxMin(2, 6, 7), 1.0f);
  EXPECT_EQ(MathHelper::GetLerpRateWithMaxMin(2, 6, 1), 0.0f);
  EXPECT_EQ(MathHelper::GetLerpRateWithMaxMin(2, 6, 3), 0.25f);
  EXPECT_EQ(MathHelper::GetSign(0.0f), 1.0f);
  EXPECT_EQ(MathHelper::GetSign(-0.5f), -1.0f);
  // The tolerance is inclusive: 0.000001 still counts as zero, and a slightly larger magnitude
  // does not.
  EXPECT_TRUE(MathHelper::IsZero(0.000001f));
  EXPECT_FALSE(MathHelper::IsZero(-0.0000011f));
  EXPECT_FALSE(MathHelper::IsZeroVec3(Vector3(0, 0, 0.01f)));
  EXPECT_EQ(MathHelper::GetMin(3, -1, 2, 0), -1.0f);
  EXPECT_EQ(MathHelper::GetMax(3, -1, 2, 7), 7.0f);
  // The maximum is taken per component, so (3, 5) combines two different inputs.
  EXPECT_TRUE(MathHelper::GetMaxVec2({0, 5}, {3, 1}, {-1, 2}, {2, 2}).Equals(Vector2(3, 5)));
  EXPECT_TRUE(MathHelper::ClipVec2({-3, 9}, {0, 0}, {5, 5}).Equals(Vector2(0, 5)));
  Vector3 out;
  // The difference is both returned and written to the first argument.
  EXPECT_TRUE(MathHelper::Vec3Sub(out, {5, 5, 5}, {1, 2, 3}).Equals(Vector3(4, 3, 2)));
  EXPECT_TRUE(out.Equals(Vector3(4, 3, 2)));
}

TEST(AngleHelperTest, Ranges) {
  const struct {
    // The first range excludes 360 and the second excludes -180, so -180 becomes 180 in both.
    // Several turns are removed too: 725 - 720 = 5.
    float in, to360, toPi;
  } cases[] = {{-30, 330, -30}, {190, 190, -170}, {180, 180, 180}, {-180, 180, 180},
               {360, 0, 0},     {725, 5, 5},      {-720, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(AngleHelper::LimitAngleIn0_360(c.in), c.to360) << c.in;
    EXPECT_FLOAT_EQ(AngleHelper::LimitAngleInNPI_PI(c.in), c.toPi) << c.in;
  }
  EXPECT_FLOAT_EQ(AngleHelper::AngleToRadius(90), MathHelper::HalfPi);
}

TEST(MoveHelperTest, StepsOrArrives) {
  EXPECT_TRUE(MoveHelper::GetNextPos({0, 0}, {3, 4}, 5).Equals(Vector2(3, 4)));
  // The distance is 5, so the direction is (0.6, 0.8) and a step of 2 lands on (1.2, 1.6). The
  // step of 5 above arrives exactly.
  const Vector2 p = MoveHelper::GetNextPos({0, 0}, {3, 4}, 2);
  EXPECT_FLOAT_EQ(p.x, 1.2f);
  EXPECT_FLOAT_EQ(p.y, 1.6f);
}

}  // namespace
}  // namespace fg
