#pragma once
// The global time scale, a debugging stopwatch, and epoch-seconds formatting in local time.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace fg {

class Transform;

class TimeHelper {
 public:
  // A local wall-clock date-time (the device time zone's offset added).
  using DateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

  // Runtime time scale; the physics step (0.02 s) scales with it.
  static void TimeScale(float vtimeScale);
  static void Scale(float rate) { TimeScale(rate); }
  static void TimeNormalMotion() { TimeScale(1.0f); }
  static void TimeSlowMotion() { TimeScale(0.1f); }
  // Back to normal speed after `delayTime` (a delayed call on a carrier object under
  // `levelRoot`, so that it dies with the level). The carrier goes once the call has run.
  static void DelayTimeNormalMotion(float delayTime, Transform* levelRoot);
  static float GetTimeFixRate();

  // The stopwatch: its start, as a local date-time, and the time passed since.
  static DateTime SaveAStartTime();
  static void StartDebugTime() { SaveAStartTime(); }
  // Restarts the stopwatch; the tag is not used.
  static void DebugTimePassed(std::string_view logTag);
  static std::chrono::system_clock::duration GetPassedTS();
  // Where the stopwatch reads the time: the system clock (null), or another (tests).
  using Clock = std::chrono::system_clock::time_point (*)();
  static void set_clock(Clock clock) { clock_ = clock; }

  // `timeStamp` seconds after 1970-01-01 00:00 UTC, in the local time of the epoch: the
  // offset the device's zone had on 1 January 1970 is added, so a later change of offset
  // (daylight saving) is not applied. "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", unformatted.
  static std::string ConvertToDate(int64_t timeStamp);
  static std::string ConvertToDate2(int64_t timeStamp);
  static std::chrono::local_seconds ConvertToDate3(int64_t timeStamp);

 private:
  static DateTime StartDataTime;
  static Clock clock_;
  static DateTime Now();
};

}  // namespace fg
