#include "framework/delay/time_helper.h"

#include <ctime>

#include "framework/delay/fuction_delay_run.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

TimeHelper::DateTime TimeHelper::StartDataTime;

namespace {
// The zone's offset from UTC at `t`, in seconds (the zone as set now, TZ included).
std::chrono::seconds LocalOffsetAt(std::time_t t) {
  tzset();
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

std::string Format(std::chrono::local_seconds local, const char* format) {
  const std::time_t asUtc = local.time_since_epoch().count();
  std::tm parts{};
  gmtime_r(&asUtc, &parts);
  char text[32];
  const size_t n = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, n);
}
}  // namespace

void TimeHelper::TimeScale(float vtimeScale) { Time::set_timeScale(vtimeScale); }

float TimeHelper::GetTimeFixRate() { return Time::timeScale(); }

void TimeHelper::DelayTimeNormalMotion(float delayTime, Transform* levelRoot) {
  GameObject* carrier = GameObject::Create("DelayTimeNormalMotion", levelRoot);
  Ref<GameObject> ref(carrier);
  // The carrier is removed by the call itself: a carrier with a fixed lifetime would be gone
  // before a delay scaled by slow motion had run, leaving the game slow for good.
  FuctionDelayRun::DelayCall(carrier, delayTime, [ref] {
    TimeNormalMotion();
    Destroy(ref);
  });
}

TimeHelper::Clock TimeHelper::clock_ = nullptr;

TimeHelper::DateTime TimeHelper::Now() {
  const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
  const auto offset = LocalOffsetAt(std::chrono::system_clock::to_time_t(now));
  return DateTime(now.time_since_epoch() + offset);
}

TimeHelper::DateTime TimeHelper::SaveAStartTime() {
  StartDataTime = Now();
  return StartDataTime;
}

void TimeHelper::DebugTimePassed(std::string_view /*logTag*/) { SaveAStartTime(); }

std::chrono::system_clock::duration TimeHelper::GetPassedTS() { return Now() - StartDataTime; }

std::chrono::local_seconds TimeHelper::ConvertToDate3(int64_t timeStamp) {
  return std::chrono::local_seconds(std::chrono::seconds(timeStamp) + LocalOffsetAt(0));
}

std::string TimeHelper::ConvertToDate(int64_t timeStamp) {
  return Format(ConvertToDate3(timeStamp), "%Y-%m-%d");
}

std::string TimeHelper::ConvertToDate2(int64_t timeStamp) {
  return Format(ConvertToDate3(timeStamp), "%Y-%m-%d %H:%M:%S");
}

}  // namespace fg
