/*
 * Checks a mover that travels a straight leg in steps of speed times time scale and stops exactly
 * on its end. RestartPos begins a leg and resets the current speed, MoveToNextPos advances it, and
 * IsMoveEnd tells whether the end is reached.
 */
#include "framework/timers/speed_move_pos.h"

#include <gtest/gtest.h>

namespace fg {
namespace {

TEST(SpeedMovePosTest, StepsThenSnapsToTheTarget) {
  SpeedMovePos mover;
  mover.set_moveSpeed(0.1f);
  mover.RestartPos(Vector3::zero(), Vector3(0, 0, 0.25f));
  EXPECT_TRUE(mover.moveDir.Equals(Vector3::forward()));
  // Before the third step 0.05 is left, less than the step of 0.1, so the mover snaps to 0.25
  // instead of passing to 0.3.
  const float expectedZ[] = {0.1f, 0.2f, 0.25f};
  const bool expectedEnd[] = {false, false, true};
  for (int i = 0; i < 3; ++i) {
    mover.MoveToNextPos(1.0f);
    EXPECT_FLOAT_EQ(mover.GetNextPos().z, expectedZ[i]);
    EXPECT_EQ(mover.IsMoveEnd(), expectedEnd[i]) << "step " << i;
  }
  EXPECT_TRUE(mover.posNow.Equals(mover.endPos));
}

TEST(SpeedMovePosTest, RemainingDistanceEqualToStepLandsExactly) {
  SpeedMovePos mover;
  mover.set_moveSpeed(0.5f);
  mover.RestartPos(Vector3(1, 0, 0), Vector3(2, 0, 0));
  mover.MoveToNextPos(1.0f);
  // Exactly one step of 0.5 remains here; the leg must count as ended in this same call.
  mover.MoveToNextPos(1.0f);
  EXPECT_TRUE(mover.posNow.Equals(Vector3(2, 0, 0)));
  EXPECT_TRUE(mover.IsMoveEnd());
}

TEST(SpeedMovePosTest, SpeedGrowsWithScaleAndRestartRestoresIt) {
  SpeedMovePos mover;
  mover.set_moveSpeed(1.0f);
  mover.speedPluse = 0.5f;
  mover.RestartPos(Vector3::zero(), Vector3(100, 0, 0));
  mover.MoveToNextPos(2.0f);  // speed 1 + 0.5 * 2 = 2, step 2 * 2 = 4
  EXPECT_FLOAT_EQ(mover.moveSpeedNow, 2.0f);
  EXPECT_FLOAT_EQ(mover.posNow.x, 4.0f);
  mover.MoveToNextPos(0.0f);  // no time: no move, no growth
  EXPECT_FLOAT_EQ(mover.moveSpeedNow, 2.0f);
  EXPECT_FLOAT_EQ(mover.posNow.x, 4.0f);
  // Without arguments the last leg is run again from its start, and the growth from 1 to 2 is
  // undone.
  mover.RestartPos();
  EXPECT_EQ(mover.moveSpeedNow, 1.0f);
  EXPECT_TRUE(mover.posNow.Equals(Vector3::zero()));
}

TEST(SpeedMovePosTest, LegOfNoLengthIsDoneAtOnce) {
  SpeedMovePos mover;
  const Vector3 p(3, 1, 2);
  mover.RestartPos(p, p);
  EXPECT_TRUE(mover.IsMoveEnd());
  // A zero length gives a zero direction, not the NaN that dividing by it would yield.
  EXPECT_TRUE(mover.moveDir.Equals(Vector3::zero()));
  mover.MoveToNextPos(1.0f);
  EXPECT_TRUE(mover.posNow.Equals(p));
}

}  // namespace
}  // namespace fg
