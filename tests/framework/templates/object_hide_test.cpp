/*
 * Checks hiding an object by moving it far away and back while it stays active, with the place to
 * return to held in an ObjectHide component on the object.
 */
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, HidingTwiceThenShowingReturnsToThePlaceBeforeTheFirstHide) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_position({5, 0, 0});
  GameObject* lamp = GameObject::Create("lamp", parent->transform());
  lamp->transform()->set_localPosition({1, 2, 3});
  ObjectHide::SetVisible(lamp, false);
  ASSERT_NE(lamp->GetComponent<ObjectHide>(), nullptr);
  EXPECT_EQ(lamp->transform()->localPosition(), ObjectHide::FarAwayPos);
  EXPECT_TRUE(lamp->activeFlag());
  // The lamp is already far away; saving its position again would lose (1, 2, 3).
  ObjectHide::SetVisible(lamp, false);
  ObjectHide::SetVisible(lamp, true);
  EXPECT_EQ(lamp->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(lamp->GetComponents<ObjectHide>().size(), 1u);
  ObjectHide::SetVisible(nullptr, false);  // nothing
}

}  // namespace
}  // namespace fg::testing
