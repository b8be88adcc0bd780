#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "framework/delay/time_helper.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

// Sets the process's time zone for one test and puts the old one back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneScope() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(TimeHelperTest, EpochStampsUseTheZonesOffsetOfNewYear1970) {
  struct Case {
    const char* tz;
    int64_t stamp;
    const char* date;
    const char* dateTime;
  };
  const Case cases[] = {
      {"UTC0", 0, "1970-01-01", "1970-01-01 00:00:00"},
      {"<+08>-8", 0, "1970-01-01", "1970-01-01 08:00:00"},
      {"<-05>5", 0, "1969-12-31", "1969-12-31 19:00:00"},
      {"<+08>-8", 1700000000, "2023-11-15", "2023-11-15 06:13:20"},
      // Summer time is not applied: 2020-07-01 00:00 UTC shows as 01:00, not 02:00.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1593561600, "2020-07-01", "2020-07-01 01:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.stamp));
    ZoneScope zone(c.tz);
    EXPECT_EQ(TimeHelper::ConvertToDate(c.stamp), c.date);
    EXPECT_EQ(TimeHelper::ConvertToDate2(c.stamp), c.dateTime);
  }
  ZoneScope zone("<+08>-8");
  EXPECT_EQ(TimeHelper::ConvertToDate3(0).time_since_epoch(), std::chrono::hours(8));
}

std::chrono::system_clock::time_point g_now;

TEST(TimeHelperTest, StopwatchMeasuresFromItsLastStart) {
  using namespace std::chrono_literals;
  struct ClockScope {
    ClockScope() { TimeHelper::set_clock([] { return g_now; }); }
    ~ClockScope() { TimeHelper::set_clock(nullptr); }
  } clock;
  ZoneScope zone("<+08>-8");
  g_now = std::chrono::system_clock::time_point(1700000000s);
  // The start is a local date-time: the zone's offset is added.
  EXPECT_EQ(TimeHelper::SaveAStartTime().time_since_epoch(), 1700000000s + 8h);
  g_now += 1500ms;
  EXPECT_EQ(TimeHelper::GetPassedTS(), 1500ms);
  TimeHelper::DebugTimePassed("tag");  // restarts it
  EXPECT_EQ(TimeHelper::GetPassedTS(), 0ms);
  g_now += 250ms;
  TimeHelper::StartDebugTime();
  g_now += 40ms;
  EXPECT_EQ(TimeHelper::GetPassedTS(), 40ms);
}

TEST(TimeHelperTest, TimeScaleDrivesFrameAndPhysicsStep) {
  Runtime runtime;
  TimeHelper::TimeSlowMotion();
  EXPECT_FLOAT_EQ(TimeHelper::GetTimeFixRate(), 0.1f);
  EXPECT_FLOAT_EQ(runtime.fixedStepTime(), 0.002f);
  TimeHelper::Scale(0.5f);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(runtime.deltaTime(), 0.125f);
  TimeHelper::TimeNormalMotion();
  EXPECT_FLOAT_EQ(runtime.timeScale(), 1.0f);
}

TEST(TimeHelperTest, DelayedReturnToNormalSpeedOutlastsSlowMotion) {
  Runtime runtime;
  GameObject* levelRoot = GameObject::Create("level");
  TimeHelper::TimeSlowMotion();
  TimeHelper::DelayTimeNormalMotion(1.0f, levelRoot->transform());
  ASSERT_EQ(levelRoot->transform()->childCount(), 1);
  Ref<GameObject> carrier(levelRoot->transform()->GetChild(0)->gameObject());

  // At 0.1 the call's time is scaled twice: one second of it is 100 s of real time.
  int frames = 0;
  while (runtime.timeScale() != 1.0f && frames < 1000) {
    runtime.Step(0.25f);
    ++frames;
  }
  // 400 frames, give or take one for single-precision sums of 0.0025; a carrier that lived
  // a fixed 2 seconds of frame time would have gone after 80.
  EXPECT_NEAR(frames, 400, 1);
  EXPECT_FLOAT_EQ(runtime.timeScale(), 1.0f);
  EXPECT_FALSE(carrier);  // removed once its call has run
}

}  // namespace
}  // namespace fg
