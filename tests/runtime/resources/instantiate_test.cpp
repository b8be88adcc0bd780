/*
 * Checks cloning of live object trees with the rig from the fixture. References between objects of
 * the tree must lead to the copies, those leading out keep their targets, and the copied fields
 * must be in place before Awake runs. Further tests cover a clone placed under its own original
 * and a component type that was not registered.
 */
#include <gtest/gtest.h>

#include "resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RigTest, CloneRemapsReferencesInsideTheTreeAndKeepsThoseOutside) {
  GameObject* rig = MakeRig();
  GameObject* outsider = GameObject::Create("outsider");
  auto* far = outsider->AddComponent<ResWalker>();
  auto* lead = rig->GetComponent<ResWalker>();
  lead->target = outsider;
  // Added to the live object, not the template, so the third entry in the copy proves that the
  // clone reads current values.
  lead->route.push_back({{9, 9, 9}, 4.0f});
  lead->cool.mLeft = 0.25f;
  Child(rig, "Body")->GetComponent<ResMarker>()->owner = far;

  GameObject* copy = Instantiate(*rig);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, rig);
  // MakeRig already instantiated a template, which added the first "(Clone)".
  EXPECT_EQ(copy->name(), "Rig(Clone)(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  GameObject* body = Child(copy, "Body");
  GameObject* hand = Child(copy, "Body/Hand");
  ASSERT_TRUE(body && hand);
  EXPECT_NE(body, Child(rig, "Body"));
  EXPECT_FALSE(hand->activeFlag());

  auto* copied = copy->GetComponent<ResWalker>();
  EXPECT_EQ(copied->speed, 4.5f);
  EXPECT_EQ(copied->mood, Mood::Grumpy);
  EXPECT_EQ(copied->cool.mLeft, 0.25f);
  ASSERT_EQ(copied->route.size(), 3u);
  EXPECT_EQ(copied->route[2].at, Vector3(9, 9, 9));
  EXPECT_EQ(copied->flags, lead->flags);
  // Inside the tree: the copies. Outside: the same targets.
  EXPECT_EQ(copied->target.get(), outsider);
  EXPECT_EQ(copied->partner.get(), body->GetComponent<ResWalker>());
  EXPECT_EQ(copied->anchor.get(), hand->transform());
  EXPECT_EQ(body->GetComponent<ResWalker>()->partner.get(), copied);
  EXPECT_EQ(body->GetComponent<ResMarker>()->owner.get(), far);
  EXPECT_FALSE(body->GetComponent<ResMarker>()->enabled());
  EXPECT_EQ(hand->GetComponent<ResMarker>()->owner.get(), body->GetComponent<ResWalker>());
  // The original is untouched, and the copy woke with its fields in place.
  EXPECT_EQ(lead->partner.get(), Child(rig, "Body")->GetComponent<ResWalker>());
  // Awake reads the speed through partner, so 7 instead of the initial -1 means that the reference
  // was set before Awake ran.
  EXPECT_EQ(copied->awakePartnerSpeed, 7.0f);
}

TEST_F(RigTest, CloneUnderTheOriginalCopiesTheOriginalTreeOnly) {
  GameObject* rig = MakeRig();
  rig->transform()->set_localScale({1, 1, 1});
  // The new parent is the tree being copied. The copy has the two original children and not
  // itself, while the original now has three.
  GameObject* copy = Instantiate(*rig, rig->transform());
  EXPECT_EQ(copy->transform()->parent(), rig->transform());
  EXPECT_EQ(copy->transform()->childCount(), 2);
  EXPECT_EQ(rig->transform()->childCount(), 3);
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));

  // With true the world position is kept, although the parent is itself offset; the call above
  // kept the local position instead.
  GameObject* kept = Instantiate(*rig, copy->transform(), true);
  EXPECT_EQ(kept->transform()->position(), rig->transform()->position());
}

TEST_F(ResourceTest, CloneLeavesOutComponentsOfUnregisteredTypes) {
  // A type local to this test, and nothing here registers it, so the clone drops it, logs that and
  // still copies the ResMarker.
  struct Unlisted : Component {};
  GameObject* go = GameObject::Create("plain");
  go->AddComponent<Unlisted>();
  go->AddComponent<ResMarker>();
  LogCapture log;
  GameObject* copy = Instantiate(*go);
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  EXPECT_NE(copy->GetComponent<ResMarker>(), nullptr);
  EXPECT_TRUE(log.Contains("'plain' has no registered type"));
}

}  // namespace
}  // namespace fg::testing
