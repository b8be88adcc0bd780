/*
 * Finds where two lines cross from their slopes, and splits an integer into decimal digits.
 */
#include "framework/math/math_helper.h"

#include <algorithm>

namespace fg {

Vector2 MathHelper::GetIntersection(Vector2 lineFirstStar, Vector2 lineFirstEnd,
                                    Vector2 lineSecondStar, Vector2 lineSecondEnd) {
  const bool firstVertical = lineFirstStar.x == lineFirstEnd.x;
  const bool secondVertical = lineSecondStar.x == lineSecondEnd.x;
  // A vertical line gets 0 to avoid dividing by zero; the branches below never use that slope.
  const float k1 = firstVertical
                       ? 0.0f
                       : (lineFirstEnd.y - lineFirstStar.y) / (lineFirstEnd.x - lineFirstStar.x);
  const float k2 =
      secondVertical ? 0.0f
                     : (lineSecondEnd.y - lineSecondStar.y) / (lineSecondEnd.x - lineSecondStar.x);
  if (firstVertical && secondVertical) return Vector2::zero();
  if (secondVertical) {
    const float x = lineSecondStar.x;
    return {x, lineFirstStar.y - (lineFirstStar.x - x) * k1};
  }
  if (firstVertical) {
    const float x = lineFirstStar.x;
    return {x, lineSecondStar.y - (lineSecondStar.x - x) * k2};
  }
  // Keeps k1 - k2 from being zero below; coincident lines end here too.
  if (k1 == k2) return Vector2::zero();
  // Lines (0,0)-(1,1) and (0,2)-(2,0) have slopes 1 and -1, so x = 2 / 2 = 1 and y = 1.
  const float x =
      (k1 * lineFirstStar.x - k2 * lineSecondStar.x - lineFirstStar.y + lineSecondStar.y) /
      (k1 - k2);
  return {x, k1 * (x - lineFirstStar.x) + lineFirstStar.y};
}

std::vector<int32_t> MathHelper::SpliteIntNum(int32_t num, int32_t posNum, bool IsFromHighPos) {
  std::vector<int32_t> digits;
  // 1234 with posNum 2 gives 4, 3; a short number is padded, so 7 with posNum 3 gives 7, 0, 0.
  for (int32_t i = 0; i < posNum; ++i) {
    digits.push_back(num % 10);
    num /= 10;
  }
  if (IsFromHighPos) std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace fg
