// What a report counts of the running park: the visitors, by their minds.
#include <gtest/gtest.h>

#include "fairground.h"
#include "visitors/visitor_fixture.h"

namespace fg::testing {
namespace {

using VisitorCount = VisitorTest;

// A visitor is an object with a mind: one with two minds counts once, a mind being destroyed
// hands the count to the next one on its object, and an object being destroyed counts no more.
TEST_F(VisitorCount, CountsEachObjectWithAMindOnce) {
  EXPECT_EQ(VisitorsInPark(runtime), 0);
  NpcAI* one = MakeVisitor({0, 0, 0});
  NpcAI* two = MakeVisitor({5, 0, 0});
  EXPECT_EQ(VisitorsInPark(runtime), 2);
  GameObject* twice = two->gameObject();
  twice->AddComponent<NpcAI>();
  EXPECT_EQ(VisitorsInPark(runtime), 2);
  Destroy(two);
  EXPECT_EQ(VisitorsInPark(runtime), 2) << "the second mind of the object counts now";
  Destroy(one->gameObject());
  EXPECT_EQ(VisitorsInPark(runtime), 1);
  StepFrames(1);
  EXPECT_EQ(VisitorsInPark(runtime), 1);
  Destroy(twice);
  EXPECT_EQ(VisitorsInPark(runtime), 0);
}

}  // namespace
}  // namespace fg::testing
