/*
 * Turns draws from one shared Mersenne Twister into floats, integers, directions, positions,
 * shuffles and weighted picks. NextDouble takes the generator's bits, NextFloat and Next scale
 * them, and the other methods build on those two. The generator is created at its first use,
 * seeded from the clock, and keeps its state between calls. After SetSeed, results repeat only
 * while the draws keep their number and order, so adding, dropping or reordering one can change
 * what follows.
 */
#include "framework/math/random_helper.h"

#include <chrono>
#include <cmath>
#include <random>

#include "runtime/core/log.h"

namespace fg {
namespace {

// The millisecond part (0 to 999) of the clock, the seed of a run that sets none.
uint64_t ClockMillis() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                               1000);
}

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(ClockMillis());
  return generator;
}

// 53 random bits: a double in [0, 1 - 2^-53].
double NextDouble() { return static_cast<double>(Generator()() >> 11) * 0x1.0p-53; }

}  // namespace

float RandomHelper::NextFloat() {
  // A double just below 1 rounds to 1.0f; keep r inside [0, 1).
  const float r = static_cast<float>(NextDouble());
  return r < 1.0f ? r : 0x1.fffffep-1f;
}

// Scales the double itself, not its float, then truncates: 0.75 with n = 10 gives 7.5 and so 7.
int32_t RandomHelper::Next(int32_t n) { return static_cast<int32_t>(NextDouble() * n); }

void RandomHelper::SetSeed(uint64_t seed) { Generator().seed(seed); }

float RandomHelper::Range(float minInclude, float maxExclude) {
  // Equal ends return minInclude but still use up one draw.
  return minInclude + (maxExclude - minInclude) * NextFloat();
}

int32_t RandomHelper::RangeInt(int32_t minInclude, int32_t maxInclude) {
  const float v = Range(static_cast<float>(minInclude), static_cast<float>(maxInclude) + 1.0f);
  // For 1 to 3 the range is [1, 4), so 3.7 gives 3. The floor is held in 64 bits because
  // maxInclude + 1 may not fit in 32.
  const int64_t k = static_cast<int64_t>(std::floor(v));
  // Float rounding can land exactly on maxInclude + 1 (or below min for huge values).
  if (k > maxInclude) return maxInclude;
  if (k < minInclude) return minInclude;
  return static_cast<int32_t>(k);
}

int32_t RandomHelper::RandIndex(int32_t MumberCount) {
  // A count of 0 also gives 0, which is no valid index, so an empty list must be ruled out first.
  return static_cast<int32_t>(std::floor(Range(0.0f, static_cast<float>(MumberCount))));
}

Color RandomHelper::RandColor() {
  const float r = Range(0.0f, 1.0f);
  const float g = Range(0.0f, 1.0f);
  const float b = Range(0.0f, 1.0f);
  return {r, g, b, 1.0f};
}

Vector2 RandomHelper::GetRandDir() {
  // Separate locals fix the draw order; as constructor arguments it would be unspecified, and one
  // seed could give different directions.
  const float x = Range(-1.0f, 1.0f);
  const float y = Range(-1.0f, 1.0f);
  return Vector2(x, y).normalized();
}

Vector3 RandomHelper::GetRandDir3D() {
  const float x = Range(-1.0f, 1.0f);
  const float y = Range(-1.0f, 1.0f);
  const float z = Range(-1.0f, 1.0f);
  return Vector3(x, y, z).normalized();
}

Vector3 RandomHelper::GetRandFloorDir3D() {
  const float x = Range(-1.0f, 1.0f);
  const float z = Range(-1.0f, 1.0f);
  return Vector3(x, 0.0f, z).normalized();
}

Vector3 RandomHelper::RandPos3D(Vector3 pos, float range) {
  // The direction is drawn before the distance. Distances are spread evenly over the range, so
  // positions lie denser near pos.
  const Vector3 dir = GetRandDir3D();
  return pos + dir * Range(0.0f, range);
}

Vector3 RandomHelper::RandPos3DInFloor(Vector3 pos, float range) {
  const Vector3 dir = GetRandFloorDir3D();
  return pos + dir * Range(0.0f, range);
}

Vector2 RandomHelper::GetRandPos(Vector2 vAreaMinPos, Vector2 vAreaMaxPos) {
  const float x = Range(vAreaMinPos.x, vAreaMaxPos.x);
  const float y = Range(vAreaMinPos.y, vAreaMaxPos.y);
  return {x, y};
}

Vector2 RandomHelper::GetRandomRoundPosWithAngel(Vector2 StartPos, float Length, float vDegreeFrom,
                                                 float vDegreeTo) {
  const float a = Range(vDegreeFrom, vDegreeTo) * math::kDegToRad;
  // (0, Length) turned counter-clockwise by a.
  return StartPos + Vector2(-Length * std::sin(a), Length * std::cos(a));
}

std::vector<int32_t> RandomHelper::RandIndexByNeedCount(int32_t MumberCount, int32_t needCount) {
  std::vector<int32_t> remaining;
  for (int32_t i = 0; i < MumberCount; ++i) remaining.push_back(i);
  // This early return makes no draw, so the generator's state stays as it was.
  if (MumberCount < needCount) return remaining;
  return RandGetElement(remaining, needCount);
}

std::vector<int32_t> RandomHelper::CreateRandIntArray(int32_t FromInclude, int32_t ToInclude) {
  std::vector<int32_t> remaining;
  // The 64-bit counter lets the loop end when ToInclude is the largest int32_t, where a 32-bit one
  // would overflow.
  for (int64_t v = FromInclude; v <= ToInclude; ++v) remaining.push_back(static_cast<int32_t>(v));
  return RandGetElement(remaining, static_cast<int32_t>(remaining.size()));
}

std::string RandomHelper::RandPathNum(std::string_view pathStr) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t comma; (comma = pathStr.find(',', start)) != std::string_view::npos;
       start = comma + 1)
    parts.push_back(pathStr.substr(start, comma - start));
  // The text after the last comma, or all of it without one, so parts is never empty. "3,,5" gives
  // "3", an empty part and "5".
  parts.push_back(pathStr.substr(start));
  return std::string(parts[RandIndex(static_cast<int32_t>(parts.size()))]);
}

void RandomHelper::Shuffle(std::vector<int32_t>& numbers) {
  const int32_t n = static_cast<int32_t>(numbers.size());
  for (int32_t i = 0; i < n; ++i) std::swap(numbers[i], numbers[Next(n)]);
}

int32_t RandomHelper::GetRandomItem(const std::vector<int32_t>& ItemList) {
  if (ItemList.size() < 2) return 0;
  if (ItemList.size() % 2 != 0)
    Log::Error("RandomHelper::GetRandomItem: odd count of numbers (" +
               std::to_string(ItemList.size()) + "), the last one has no value and is ignored");
  const size_t pairs = ItemList.size() / 2;
  int32_t total = 0;
  for (size_t p = 0; p < pairs; ++p) total += ItemList[2 * p];
  const float target = NextFloat() * static_cast<float>(total);
  int32_t running = 0;
  for (size_t p = 0; p < pairs; ++p) {
    running += ItemList[2 * p];
    // With {1, 10, 3, 20} and r = 0.5 the target is 2: the running total 1 falls short, 4 passes
    // it, and 20 is returned. The strict comparison keeps a pair of weight 0 from being picked
    // when no weight is negative.
    if (static_cast<float>(running) > target) return ItemList[2 * p + 1];
  }
  return 0;
}

}  // namespace fg
