#include "framework/timers/two_values.h"

#include "framework/math/random_helper.h"

namespace fg {

int32_t TwoInt::RandInt() const { return RandomHelper::RangeInt(one, two); }

std::string TwoInt::GetString() const {
  return " x: " + std::to_string(one) + " _ y:" + std::to_string(two);
}

}  // namespace fg
