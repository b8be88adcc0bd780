/*
 * Checks the angle, plane-mapping, turning, sight and segment-crossing helpers against values
 * worked by hand. Pure math runs in plain tests, several of them driven by tables; tests that need
 * transforms use RotationSceneTest, which hosts them in its own Runtime. The helpers do not share
 * one turning sense: some count clockwise from +y and others counterclockwise, so the expected
 * signs here are the reference when one helper's result is fed to another.
 */
#include "framework/math/rotation_helper.h"

#include <gtest/gtest.h>

#include "framework/math/dir_rotation.h"
#include "framework/math/intersect_line.h"
#include "framework/math/sight_check_helper.h"
#include "runtime/core/log.h"
#include "runtime/scene/runtime.h"
#include "support/expect_near.h"

namespace fg {
namespace {

using testing::ExpectNear;

// Zero degrees is +y. The two senses add up to 360, as with {1, 0} giving 90 and 270, but {0, 1}
// gives 0 in both, not 360. A zero vector has no direction and also reads 0.
TEST(RotationHelperTest, DegreeFromZeroConventions) {
  const struct {
    Vector2 dir;
    float clockwise, counterClockwise;
  } cases[] = {{{0, 1}, 0, 0},     {{1, 0}, 90, 270}, {{0, -1}, 180, 180},
               {{-1, 0}, 270, 90}, {{1, 1}, 45, 315}, {{0, 0}, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(RotationHelper::getDegreeFromZero(c.dir, true), c.clockwise, 1e-4f)
        << c.dir.ToString();
    EXPECT_NEAR(RotationHelper::getDegreeFromZero(c.dir, false), c.counterClockwise, 1e-4f)
        << c.dir.ToString();
  }
  // The quarter turn from +y to +x is counted counterclockwise here, hence 270; VectorAngle_360
  // gives 90 for the same pair.
  EXPECT_NEAR(RotationHelper::getFaceToRotation({0, 1}, {1, 0}), 270, 1e-4f);
}

// Both helpers count clockwise from the first vector to the second. Swapping the arguments turns
// 90 into 360 - 90 = 270 in the full range and into -90 in the signed one.
TEST(RotationHelperTest, SignedAndFullAnglesBetweenVectors) {
  EXPECT_NEAR(RotationHelper::VectorAngle_360({0, 1}, {1, 0}), 90, 1e-4f);
  EXPECT_NEAR(RotationHelper::VectorAngle_360({1, 0}, {0, 1}), 270, 1e-4f);
  EXPECT_NEAR(RotationHelper::VectorAngle_180_m180({0, 1}, {1, 0}), 90, 1e-4f);
  EXPECT_NEAR(RotationHelper::VectorAngle_180_m180({1, 0}, {0, 1}), -90, 1e-4f);
}

// At most one full turn is added or removed, so far-off input stays out of range: -400 + 360 = -40
// and -600 + 360 = -240. The limits 360 and 180 are kept as they are. Callers must bring larger
// angles near the range first.
TEST(RotationHelperTest, SingleWraps) {
  EXPECT_EQ(RotationHelper::Get360Degree(-400), -40);
  EXPECT_EQ(RotationHelper::Get360Degree(400), 40);
  EXPECT_EQ(RotationHelper::Get360Degree(360), 360);
  EXPECT_EQ(RotationHelper::getNearRotation(270), -90);
  EXPECT_EQ(RotationHelper::getNearRotation(-200), 160);
  EXPECT_EQ(RotationHelper::getNearRotation(180), 180);
  EXPECT_EQ(RotationHelper::getNearRotation(-600), -240);
}

TEST(RotationHelperTest, PlaneTurnsAndPositions) {
  // A positive angle turns counterclockwise, so +y goes to -x.
  const Vector2 turned = RotationHelper::RotateVec2({0, 1}, 90);
  EXPECT_NEAR(turned.x, -1, 1e-6f);
  EXPECT_NEAR(turned.y, 0, 1e-6f);
  // The direction's x and z form a plane vector that is turned, scaled and added to the position's
  // x and y: (0, 1) turned by 90 is (-1, 0), times 2 is (-2, 0), so x becomes 1 - 2 = -1 and z
  // stays 3.
  ExpectNear(RotationHelper::GetRotatedPos(nullptr, {1, 2, 3}, 90, 2, {0, 0, 1}), {-1, 2, 3});
  // The direction is not normalized: (1, 0, 1) at distance 1 moves by a full 1 on both x and y.
  ExpectNear(RotationHelper::GetRotatedPos(nullptr, {0, 0, 0}, 0, 1, {1, 0, 1}), {1, 1, 0});
  // 360 / 8 * 3 = 135.
  EXPECT_FLOAT_EQ(RotationHelper::GetIndexAngle(8, 3), 135);
}

// The named axis is left out and the other two coordinates form the plane, in x, y, z order. For
// axis y, (1, 2, 3) gives (1, 3); adding {10, 20} gives (11, 2, 23), with y untouched.
TEST(RotationHelperTest, AxisPlaneMappings) {
  const Vector3 pos(1, 2, 3);
  const struct {
    rotateAxis axis;
    Vector2 plane;
    Vector3 set, add;
  } cases[] = {
      {rotateAxis::z, {1, 2}, {10, 20, 3}, {11, 22, 3}},
      {rotateAxis::y, {1, 3}, {10, 2, 20}, {11, 2, 23}},
      {rotateAxis::x, {2, 3}, {1, 10, 20}, {1, 12, 23}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(RotationHelper::Get2DVecByAxis(c.axis, pos).Equals(c.plane));
    EXPECT_TRUE(RotationHelper::Set2dPosByRotateAxis(c.axis, pos, {10, 20}).Equals(c.set));
    EXPECT_TRUE(RotationHelper::Add2dDirByRotateAxis(c.axis, pos, {10, 20}).Equals(c.add));
  }
}

// The Runtime member is built with the fixture, so it exists before the first Make call and lasts
// until the test ends.
class RotationSceneTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Transform* Make(Vector3 pos = Vector3::zero()) {
    Transform* t = GameObject::Create("turner")->transform();
    t->set_position(pos);
    return t;
  }
};

TEST_F(RotationSceneTest, LerpRotateYToTurnsAboutTheVerticalOnly) {
  Transform* t = Make({0, 1, 0});
  // The target is 39 units higher, but the height difference is dropped, so forward ends level on
  // +x.
  RotationHelper::LerpRotateYTo(t, {5, 40, 0}, 1.0f);
  ExpectNear(t->forward(), {1, 0, 0});

  Transform* half = Make();
  // Half of the 90 degree turn towards +x gives 45.
  RotationHelper::LerpRotateYTo(half, {1, 0, 0}, 0.5f);
  ExpectNear(half->eulerAngles(), {0, 45, 0});
}

TEST_F(RotationSceneTest, LerpRotateToLooksWithWorldUp) {
  Transform* t = Make();
  // World up fixes the roll: the object pitches up by 45 degrees while its right side stays on +x.
  RotationHelper::LerpRotateTo(t, {0, 3, 3}, 1.0f);
  ExpectNear(t->forward(), Vector3(0, 1, 1).normalized());
  ExpectNear(t->right(), {1, 0, 0});
}

TEST_F(RotationSceneTest, LookingAtItsOwnPositionKeepsTheRotation) {
  Transform* t = Make({2, 0, 2});
  t->set_eulerAngles({0, 90, 0});
  // The target differs in height alone, so the flattened direction is zero and there is nothing to
  // turn towards. The earlier yaw of 90 must survive.
  RotationHelper::LerpRotateYTo(t, {2, 7, 2}, 1.0f);
  ExpectNear(t->forward(), {1, 0, 0});
}

// The last argument does not act alike on all axes. With true, SetRotationY and SetRotationZ zero
// the other two angles, while SetRotationX keeps y. With false, SetRotationZ keeps x and y, as the
// two-argument SetRotation does.
TEST_F(RotationSceneTest, SetRotationByAxis) {
  Transform* t = Make();
  t->set_localEulerAngles({10, 20, 30});
  RotationHelper::SetRotationZ(t, 50, false);
  ExpectNear(t->localEulerAngles(), {10, 20, 50});
  RotationHelper::SetRotation(t, 60);
  ExpectNear(t->localEulerAngles(), {10, 20, 60});
  RotationHelper::SetRotationY(t, 70, true);
  ExpectNear(t->localEulerAngles(), {0, 70, 0});
  RotationHelper::SetRotationZ(t, 15, true);
  ExpectNear(t->localEulerAngles(), {0, 0, 15});

  Transform* u = Make();
  u->set_localEulerAngles({10, 90, 0});
  RotationHelper::SetRotationX(u, 30, true);  // turns by the difference, keeps y
  ExpectNear(u->localEulerAngles(), {30, 90, 0});
  EXPECT_NEAR(RotationHelper::GetlocalEulerAnglesByAxis(rotateAxis::x, u), 30, 1e-3f);
  EXPECT_NEAR(RotationHelper::GetlocalEulerAnglesByAxis(rotateAxis::y, u), 90, 1e-3f);
}

TEST_F(RotationSceneTest, RotateByAxisTurnsAboutTheLocalAxis) {
  Transform* t = Make();
  t->set_localEulerAngles({0, 0, 90});  // local x now points along world y
  // The turn axis, right, stays put while forward swings from +z to +x. A turn about world x would
  // have left forward's x at 0.
  RotationHelper::RotateByAxis(t, rotateAxis::x, 90);
  ExpectNear(t->right(), {0, 1, 0});
  ExpectNear(t->forward(), {1, 0, 0});
}

TEST(DirRotationTest, NextDirAndRotation) {
  EXPECT_EQ(DirRotation::GetNextDir(Dir4::up), Dir4::right);
  EXPECT_EQ(DirRotation::GetNextDir(Dir4::right), Dir4::down);
  EXPECT_EQ(DirRotation::GetNextDir(Dir4::down), Dir4::left);
  EXPECT_EQ(DirRotation::GetNextDir(Dir4::left), Dir4::up);
  EXPECT_EQ(DirRotation::GetNextDir(Dir4::none), Dir4::none);
  // A half turn can have either sign, 180 here and -180 for up to down, so callers must accept
  // both. The clockwise quarter from left to up is 90.
  EXPECT_EQ(DirRotation::GetRotation(Dir4::right, Dir4::left), 180);
  EXPECT_EQ(DirRotation::GetRotation(Dir4::left, Dir4::up), 90);
  EXPECT_EQ(DirRotation::GetRotation(Dir4::up, Dir4::down), -180);
  EXPECT_EQ(DirRotation::GetRotation(Dir4::none, Dir4::right), 0);
}

// The angle is the full width of the cone, so half of it counts on each side. The diagonal target
// is 45 degrees off: outside 60 (30 a side), inside 100 (50 a side). Even 359 leaves out a target
// straight behind, 180 being more than 179.5.
TEST_F(RotationSceneTest, SightCone) {
  Transform* eye = Make();
  Transform* ahead = Make({0, 0, 5});
  Transform* diagonal = Make({3, 0, 3});
  Transform* behind = Make({0, 0, -2});
  LogCapture log;
  EXPECT_TRUE(SightCheckHelper::CheckIsInSight(10, 60, eye, ahead));
  EXPECT_TRUE(log.Contains("在扇形范围内"));
  // Success writes a log line; clearing it lets the empty check below prove that the three
  // refusals write nothing.
  log.Clear();
  EXPECT_FALSE(SightCheckHelper::CheckIsInSight(5, 60, eye, ahead));  // distance must be below
  EXPECT_FALSE(SightCheckHelper::CheckIsInSight(10, 60, eye, diagonal));
  EXPECT_FALSE(SightCheckHelper::CheckIsInSight(10, 359, eye, behind));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(SightCheckHelper::CheckIsInSight(10, 100, eye, diagonal));

  // This overload takes directions and has no distance limit. (0.2, 1) is about 11 degrees off,
  // within 30, and (1, 1) is 45 off.
  EXPECT_TRUE(SightCheckHelper::CheckIsInSight(60, Vector2(0, 1), Vector2(0.2f, 1)));
  EXPECT_FALSE(SightCheckHelper::CheckIsInSight(60, Vector2(0, 1), Vector2(1, 1)));
}

TEST(IntersectLineTest, SegmentCrossing) {
  // A crossing must lie inside both segments and in one plane; meeting at an end point does not
  // count. In the slanted case both segments have their midpoint at (2, 2, 0), which is the point
  // expected.
  const struct {
    const char* name;
    Vector3 a, b, c, d;
    bool crosses;
    Vector3 point;
  } cases[] = {
      {"crossing on the floor", {0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, true, {1, 0, 1}},
      {"crossing on a slanted plane", {0, 0, 0}, {4, 4, 0}, {0, 4, 4}, {4, 0, -4}, true, {2, 2, 0}},
      {"touching at an end", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 2}, false, {}},
      {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false, {}},
      {"skew", {0, 0, 0}, {2, 0, 0}, {1, 1, -1}, {1, 1, 1}, false, {}},
      {"lines cross beyond the segments", {0, 0, 0}, {1, 0, 0}, {3, 0, -1}, {3, 0, 1}, false, {}},
  };
  for (const auto& c : cases) {
    // The odd start value shows that the output is written on failure too: it must come back as
    // the row's default point, not as (9, 9, 9).
    Vector3 p(9, 9, 9);
    EXPECT_EQ(IntersectLine::TryGetIntersectPoint(c.a, c.b, c.c, c.d, p), c.crosses) << c.name;
    ExpectNear(p, c.point);
  }
}

}  // namespace
}  // namespace fg
