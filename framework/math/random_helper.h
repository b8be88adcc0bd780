#pragma once
// The game's one random source. Every draw goes through the shared generator, so a seed
// (SetSeed) makes a whole run repeatable. Below, r is one draw of the generator's next double
// in [0, 1), converted to float.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class RandomHelper {
 public:
  // minInclude + (maxExclude - minInclude) * r.
  static float Range(float minInclude, float maxExclude);
  static float Range01() { return NextFloat(); }
  static float Range0ToMax(float maxExclude) { return NextFloat() * maxExclude; }
  // In (-XNumber, XNumber].
  static float RangeMinuseXToPluseX(float XNumber) {
    return XNumber - 2.0f * XNumber * NextFloat();
  }
  // Both ends included.
  static int32_t RangeInt(int32_t minInclude, int32_t maxInclude);
  // 0 to MumberCount - 1.
  static int32_t RandIndex(int32_t MumberCount);
  // r < trueRate: rate 0 never, rate 1 always.
  static bool GetRandomBool(float trueRate) { return NextFloat() < trueRate; }
  static bool RandomBool(float TrueRate) { return GetRandomBool(TrueRate); }
  static float GetRandomSign() { return NextFloat() > 0.5f ? 1.0f : -1.0f; }
  static Color RandColor();

  static Vector2 GetRandDir();
  static Vector3 GetRandDir3D();
  static Vector3 GetRandFloorDir3D();
  static Vector3 RandPos3D(Vector3 pos, float range);
  static Vector3 RandPos3DInFloor(Vector3 pos, float range);
  static Vector2 GetRandPos(Vector2 vAreaMinPos, Vector2 vAreaMaxPos);
  // StartPos + (0, Length) turned counter-clockwise by an angle (degrees) drawn from
  // [vDegreeFrom, vDegreeTo).
  static Vector2 GetRandomRoundPosWithAngel(Vector2 StartPos, float Length, float vDegreeFrom,
                                            float vDegreeTo);
  static Vector2 GetRandomRoundPos(Vector2 StartPos, float Length) {
    return GetRandomRoundPosWithAngel(StartPos, Length, 0.0f, 360.0f);
  }

  // needCount distinct indices below MumberCount in draw order; all of them in order when
  // there are fewer than needCount.
  static std::vector<int32_t> RandIndexByNeedCount(int32_t MumberCount, int32_t needCount);
  // Every integer from FromInclude to ToInclude, in random order.
  static std::vector<int32_t> CreateRandIntArray(int32_t FromInclude, int32_t ToInclude);
  // Removes up to Num random entries from FromList and returns them in draw order.
  template <typename T>
  static std::vector<T> RandGetElement(std::vector<T>& FromList, int32_t Num) {
    std::vector<T> picked;
    for (int32_t k = 0; k < Num && !FromList.empty(); ++k) picked.push_back(TakeRandom(FromList));
    return picked;
  }
  // Removes one random entry and returns it; an empty list gives a default value.
  template <typename T>
  static T RandExtract(std::vector<T>& FromList) {
    return FromList.empty() ? T{} : TakeRandom(FromList);
  }
  // One of the parts of pathStr between commas.
  static std::string RandPathNum(std::string_view pathStr);

  static void Shuffle(std::vector<int32_t>& numbers);
  template <typename T>
  static void ShuffleT(std::vector<T>& numbers) {
    const int32_t n = static_cast<int32_t>(numbers.size());
    for (int32_t i = 0; i < n; ++i) {
      const int32_t j = RandIndex(n);
      if (i != j) std::swap(numbers[i], numbers[j]);
    }
  }

  // Weighted pick: the first index whose running total reaches sum * r; -1 for an empty array
  // (or when negative weights leave no index reaching it).
  template <typename T>
  static int32_t GetIndexByRateArray(const std::vector<T>& RateArray) {
    if (RateArray.empty()) return -1;
    float sum = 0.0f;
    for (const T& w : RateArray) sum += static_cast<float>(w);
    const float target = sum * NextFloat();
    float running = 0.0f;
    for (size_t j = 0; j < RateArray.size(); ++j) {
      running += static_cast<float>(RateArray[j]);
      if (running >= target) return static_cast<int32_t>(j);
    }
    return -1;
  }
  // Weighted pick over (weight, value) pairs; 0 for fewer than two numbers or all weights 0.
  static int32_t GetRandomItem(const std::vector<int32_t>& ItemList);
  static int32_t GetRandomItemInList(const std::vector<int32_t>& ItemList) {
    return GetRandomItem(ItemList);
  }

  // Replaces the generator with a new one seeded with `seed`.
  static void SetSeed(uint64_t seed);

 private:
  // r: the next double in [0, 1) as a float, kept below 1.
  static float NextFloat();
  // An integer in [0, n).
  static int32_t Next(int32_t n);

  template <typename T>
  static T TakeRandom(std::vector<T>& list) {
    const auto at = list.begin() + RandIndex(static_cast<int32_t>(list.size()));
    T value = std::move(*at);
    list.erase(at);
    return value;
  }
};

}  // namespace fg
