/*
 * Drives a count-up timer by hand with chosen steps and compares its elapsed time with its period.
 * Despite its name, mLeft holds the time already run: it starts at 0, grows with each update and
 * makes the timer ready once it reaches mMax. The cases cover the clamp, the restart, values
 * beyond the period, periods of zero or less and a randomly drawn period.
 */
#include "framework/timers/cool_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fg {
namespace {

TEST(CoolTimeTest, AdvanceClampsAtPeriodAndStopsOnceReady) {
  CoolTime t(2.0f);
  EXPECT_FALSE(t.IsColdDown());
  t.Update(1.5f);
  EXPECT_FALSE(t.IsColdDown());
  EXPECT_FLOAT_EQ(t.GetCoolTimeLeft(), 0.5f);
  t.Update(1.5f);
  EXPECT_TRUE(t.IsColdDown());
  // 1.5 + 1.5 would be 3.0; the clamp stores the period itself, so an exact comparison holds.
  EXPECT_EQ(t.mLeft, 2.0f);
  t.Update(5.0f);
  EXPECT_EQ(t.mLeft, 2.0f);
}

TEST(CoolTimeTest, CheckUpdateStaysTrueUntilOwnerRestarts) {
  CoolTime t(1.0f);
  EXPECT_FALSE(t.CheckUpdate(0.6f));
  EXPECT_TRUE(t.CheckUpdate(0.6f));
  EXPECT_TRUE(t.CheckUpdate(0.6f));
  EXPECT_EQ(t.mLeft, 1.0f);
  t.mLeft = 0.0f;  // the usual restart, straight on the field
  EXPECT_FALSE(t.CheckUpdate(0.6f));
  EXPECT_FLOAT_EQ(t.GetLeftTime(), 0.6f);
}

TEST(CoolTimeTest, EndCoolDownMakesItReadyAtOnce) {
  CoolTime t(3.0f);
  t.EndCoolDown();
  EXPECT_TRUE(t.IsColdDown());
  EXPECT_EQ(t.GetCoolTimeLeft(), 0.0f);
  EXPECT_EQ(t.GetRate(), 1.0f);
}

TEST(CoolTimeTest, ReadyTimerKeepsAValueWrittenBeyondItsPeriod) {
  CoolTime t(1.0f);
  t.IntoCoolDown(4.0f);
  t.Update(1.0f);
  EXPECT_EQ(t.mLeft, 4.0f);
  t.ResetCoolTime(5.0f, 4.5f);
  EXPECT_FALSE(t.CheckUpdate(-2.0f));  // a negative step moves it back, without a floor
  EXPECT_FLOAT_EQ(t.mLeft, 2.5f);
  // 2.5 of 5.0 seconds have run, hence a rate of 0.5.
  EXPECT_FLOAT_EQ(t.GetRate(), 0.5f);
}

TEST(CoolTimeTest, NonPositivePeriodIsReadyFromTheStart) {
  EXPECT_TRUE(CoolTime(0.0f).IsColdDown());
  EXPECT_TRUE(CoolTime(-1.0f).IsColdDown());
  EXPECT_TRUE(std::isnan(CoolTime(0.0f).GetRate()));
}

TEST(CoolTimeTest, RandResetDrawsThePeriodAndRestarts) {
  RandomHelper::SetSeed(7);
  CoolTime t(1.0f);
  t.EndCoolDown();
  // Equal bounds leave one possible result, so the period can be compared exactly.
  t.RandResetCoolTime(3.0f, 3.0f);
  EXPECT_EQ(t.GetMaxTime(), 3.0f);
  EXPECT_EQ(t.mLeft, 0.0f);
  for (int i = 0; i < 200; ++i) {
    t.RandResetCoolTime(1.0f, 2.0f);
    ASSERT_GE(t.mMax, 1.0f);
    ASSERT_LT(t.mMax, 2.0f);
  }
}

}  // namespace
}  // namespace fg
