/*
 * Builds a runtime and checks that one step counts one frame.
 */
#include <gtest/gtest.h>
#include "fairground.h"
TEST(Smoke, Builds) { fg::Runtime rt; rt.Step(1.0f / 60.0f); EXPECT_EQ(rt.frameCount(), 1); }
