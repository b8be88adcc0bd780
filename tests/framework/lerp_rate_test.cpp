/*
 * Checks progress counters that run from 0 to 1 and the values read through them. The tests set a
 * step size, advance a counter call by call, and compare its progress after each call or at chosen
 * points. The position and value movers hold their own progress and blend a start and an end by
 * it, so restarting one also rewinds it.
 */
#include "framework/timers/lerp_rate.h"

#include <gtest/gtest.h>

#include "framework/timers/lerp_move_pos.h"

namespace fg {
namespace {

TEST(LerpRateTest, DefaultStepNeedsFiftyOneCallsInSinglePrecision) {
  LerpRate rate;
  // Rounding in repeated float additions leaves fifty steps of 0.02 just short of 1. The next call
  // overshoots and is clamped, which is why exact equality can be used below.
  for (int i = 0; i < 50; ++i) rate.AddRate();
  EXPECT_EQ(rate.rateNow, 0.99999958f);
  EXPECT_FALSE(rate.IsRateComplite());
  rate.AddRate();
  EXPECT_EQ(rate.rateNow, 1.0f);
  EXPECT_TRUE(rate.IsRateComplite());
  EXPECT_EQ(rate.revertRateNow(), 0.0f);
}

TEST(LerpRateTest, StepGrowsBeforeItIsApplied) {
  LerpRate rate;
  rate.rateSpeed = 0.02f;
  rate.rateSpeedPluse = 0.01f;
  rate.ResetRate();
  // The growth is added to the step first: 0.02 + 0.01 = 0.03 on the first call. Three calls
  // therefore total 0.12.
  const float expected[] = {0.03f, 0.04f, 0.05f};
  float before = rate.rateNow;
  for (float step : expected) {
    rate.AddRate();
    EXPECT_FLOAT_EQ(rate.rateNow - before, step);
    before = rate.rateNow;
  }
  rate.ResetRateSpeed();
  EXPECT_EQ(rate.rateSpeedNow, 0.02f);
  EXPECT_FLOAT_EQ(rate.rateNow, 0.12f);  // progress kept
}

TEST(LerpRateTest, MinuseRateClampsAtZero) {
  LerpRate rate;
  rate.rateNow = 0.01f;
  rate.MinuseRate();
  EXPECT_EQ(rate.rateNow, 0.0f);
  EXPECT_TRUE(rate.IsRateZero());
  rate.CompliteRate();
  rate.MinuseRate();
  EXPECT_FLOAT_EQ(rate.rateNow, 0.98f);
  EXPECT_NEAR(rate.revertRateNow(), 0.02f, 1e-6f);
}

TEST(LerpRateLoopTest, PingPongsAtConstantStep) {
  LerpRateLoop loop;
  loop.rateSpeed = 0.3f;
  loop.rateSpeedPluse = 0.5f;  // grows the unused step only
  loop.ResetRate();
  const struct {
    float rate;
    float speed;
  } expected[] = {{0.3f, 0.3f},  {0.6f, 0.3f},  {0.9f, 0.3f}, {1.0f, -0.3f}, {0.7f, -0.3f},
                  {0.4f, -0.3f}, {0.1f, -0.3f}, {0.0f, 0.3f}, {0.3f, 0.3f}};
  // The call that reaches a bound clamps there and flips the sign of rateSpeed at once: 0.9 + 0.3
  // stops at 1.0, and the next call already gives 0.7.
  for (const auto& e : expected) {
    loop.AddRate();
    EXPECT_NEAR(loop.rateNow, e.rate, 1e-6f);
    EXPECT_EQ(loop.rateSpeed, e.speed);
  }
}

TEST(LerpRateLoopTest, ZeroSpeedStaysPut) {
  LerpRateLoop loop;
  loop.rateSpeed = 0.0f;
  loop.rateNow = 0.4f;
  loop.AddRate();
  EXPECT_EQ(loop.rateNow, 0.4f);
}

TEST(LerpMovePosTest, InterpolatesAlongTheLegAndClampsProgress) {
  LerpMovePos move;
  move.RestartPos(Vector3(0, 0, 0), Vector3(10, 0, -4));
  move.rate.rateSpeed = 0.25f;
  move.rate.ResetRateSpeed();
  // Quarter steps are exact in binary, so two calls give 0.5 and four reach exactly 1.
  move.AddRate();
  move.AddRate();
  EXPECT_TRUE(move.GetNextPos().Equals(Vector3(5, 0, -2)));
  EXPECT_FALSE(move.IsMoveEnd());
  move.AddRate();
  move.AddRate();
  EXPECT_TRUE(move.IsMoveEnd());
  EXPECT_TRUE(move.GetNextPos().Equals(Vector3(10, 0, -4)));

  move.rate.rateNow = 1.5f;  // written by an owner: the position stays at the end
  EXPECT_TRUE(move.GetNextPos().Equals(Vector3(10, 0, -4)));
  move.rate.rateNow = -0.5f;
  EXPECT_TRUE(move.GetNextPos().Equals(Vector3(0, 0, 0)));

  move.RestartPos();
  EXPECT_EQ(move.rate.rateNow, 0.0f);
  EXPECT_TRUE(move.endPos.Equals(Vector3(10, 0, -4)));
}

TEST(LerpChangeValueTest, InterpolatesAndEnds) {
  LerpChangeValue value;
  value.Restart(2.0f, 4.0f);
  for (int i = 0; i < 25; ++i) value.AddRate();
  EXPECT_FLOAT_EQ(value.GetNextValue(), 3.0f);
  EXPECT_FALSE(value.IsEnd());
  // These calls bring the total to 51, the number the default step needs to complete.
  for (int i = 0; i < 26; ++i) value.AddRate();
  EXPECT_TRUE(value.IsEnd());
  EXPECT_EQ(value.GetNextValue(), 4.0f);
  value.Restart(1.0f, 0.0f);
  EXPECT_EQ(value.GetNextValue(), 1.0f);
}

}  // namespace
}  // namespace fg
