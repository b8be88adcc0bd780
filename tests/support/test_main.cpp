// The tests' entry: every component type is registered, as the command registers them, before
// any test loads a template.
#include <gtest/gtest.h>

#include "game/components.h"
#include "runtime/resources/resource_fixture.h"

int main(int argc, char** argv) {
  fg::RegisterComponents();
  fg::testing::RegisterTestComponents();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
