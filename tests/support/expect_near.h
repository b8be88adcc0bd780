/*
 * Checks two vectors axis by axis, so a failure names the axis that is off by more than eps.
 */
#pragma once
// Component-wise closeness of vectors.
#include <gtest/gtest.h>

#include "runtime/core/vector3.h"

namespace fg::testing {

inline void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace fg::testing
