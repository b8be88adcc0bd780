/*
 * Implements the integer pair's field listing, its random draw with the two values as bounds, and
 * its text form.
 */
#include "framework/timers/two_values.h"

#include "framework/math/random_helper.h"
#include "runtime/resources/fields.h"

namespace fg {

void TwoInt::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, one);
  FG_FIELD(v, two);
}

int32_t TwoInt::RandInt() const { return RandomHelper::RangeInt(one, two); }

std::string TwoInt::GetString() const {
  return " x: " + std::to_string(one) + " _ y:" + std::to_string(two);
}

}  // namespace fg
