#include <algorithm>

#include "runtime_fixture.h"
#include "support/expect_near.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, WorldPlacementFollowsTheParentChain) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->set_position({10, 0, 0});
  parent->set_eulerAngles({0, 90, 0});
  parent->set_localScale({2, 2, 2});
  Transform* child = GameObject::Create("c", parent)->transform();
  child->set_localPosition({0, 0, 1});
  // Yaw 90 turns +z into +x; scale 2 doubles the offset.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->worldScale(), {2, 2, 2});

  child->set_position({10, 0, -4});
  ExpectNear(child->localPosition(), {2, 0, 0});
  parent->set_position({0, 0, 0});  // the child moves with it
  ExpectNear(child->position(), {0, 0, -4});
  ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
}

TEST_F(RuntimeTest, ReparentingKeepsWorldOrLocalPlacement) {
  Transform* a = GameObject::Create("a")->transform();
  a->set_position({5, 1, 0});
  Transform* b = GameObject::Create("b")->transform();
  b->set_position({1, 1, 1});
  b->SetParent(a);  // world stays
  ExpectNear(b->position(), {1, 1, 1});
  ExpectNear(b->localPosition(), {-4, 0, 1});

  Transform* c = GameObject::Create("c")->transform();
  c->set_position({1, 1, 1});
  c->SetParent(a, false);  // local stays
  ExpectNear(c->position(), {6, 2, 1});
  EXPECT_EQ(a->childCount(), 2);
  EXPECT_EQ(a->GetChild(1), c);

  LogCapture log;
  a->SetParent(c);  // a cycle is refused
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(log.Contains("cannot become a child"));
}

TEST_F(RuntimeTest, FindsChildrenByPath) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", b)->transform();
  EXPECT_EQ(root->Find("a/b/c"), c);
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->Find("a/x"), nullptr);
  EXPECT_EQ(GameObject::Find("root/a/b"), b->gameObject());
  c->SetSiblingIndex(0);
  EXPECT_EQ(c->GetSiblingIndex(), 0);
}

TEST_F(RuntimeTest, InverseTransformPointUndoesANonUniformScale) {
  Transform* t = GameObject::Create("t")->transform();
  t->set_position({10, 0, 0});
  t->set_localScale({2, 1, 4});
  struct Case {
    Vector3 yaw;
    Vector3 world;
    Vector3 local;
  };
  const Case cases[] = {
      {{0, 0, 0}, {12, 3, 8}, {1, 3, 2}},
      {{0, 90, 0}, {18, 3, -2}, {1, 3, 2}},  // local +z turned to world +x, stretched by 4
      {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world.ToString());
    t->set_eulerAngles(c.yaw);
    ExpectNear(t->InverseTransformPoint(c.world), c.local);
    ExpectNear(t->TransformPoint(c.local), c.world);
  }
  // Under a non-uniformly scaled parent, a child's own point maps back to its origin.
  Transform* child = GameObject::Create("c", t)->transform();
  child->set_localPosition({1, 2, 3});
  ExpectNear(child->InverseTransformPoint(child->position()), Vector3::zero());
  ExpectNear(t->InverseTransformPoint(child->position()), {1, 2, 3});
}

TEST_F(RuntimeTest, ReparentingWithWorldPlacementKeptDividesByTheParentsScale) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->set_position({4, 0, 0});
  parent->set_localScale({2, 4, 2});
  Transform* child = GameObject::Create("c")->transform();
  child->set_position({6, 2, 0});
  child->SetParent(parent, true);
  ExpectNear(child->localPosition(), {1, 0.5f, 0});
  ExpectNear(child->localScale(), {0.5f, 0.25f, 0.5f});
  ExpectNear(child->position(), {6, 2, 0});
  ExpectNear(child->worldScale(), {1, 1, 1});
  child->SetParent(nullptr, true);  // and back out, still where it was
  ExpectNear(child->localPosition(), {6, 2, 0});
  ExpectNear(child->localScale(), {1, 1, 1});
}

TEST(Quaternion, EulerAnglesRoundTripInZxyOrder) {
  const Vector3 cases[] = {{0, 0, 0},  {30, 0, 0},   {0, 45, 0},
                           {0, 0, 60}, {10, 20, 30}, {350, 270, 5}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
  }
  ExpectNear(Quaternion::Euler(0, 90, 0).eulerAngles(), {0, 90, 0});
  // Roll first, then pitch, then yaw: (0, 1, 0) rolled 90 about z becomes (-1, 0, 0), yawed
  // 90 about y becomes (0, 0, 1).
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), {0, 0, 1});
}

TEST(Quaternion, LookRotationAndSlerp) {
  Quaternion look = Quaternion::LookRotation({1, 0, 0});
  ExpectNear(look * Vector3::forward(), {1, 0, 0});
  ExpectNear(look.eulerAngles(), {0, 90, 0});
  Quaternion half = Quaternion::Slerp(Quaternion::identity(), look, 0.5f);
  EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), look), 90.0f, 1e-3f);
}

// Marking a moved subtree stops where it is already marked; what a child had cleared since
// (its hasChanged, its queued move) must still come back on the next move of an ancestor.
TEST_F(RuntimeTest, AMoveReachesDescendantsThatWereReadOrClearedSinceTheLastOne) {
  Transform* root = GameObject::Create("ride")->transform();
  Transform* arm = GameObject::Create("arm", root)->transform();
  Transform* seat = GameObject::Create("seat", arm)->transform();
  seat->set_localPosition({0, 0, 1});
  seat->AddMoveWatch();
  auto drain = [&] {
    std::vector<Transform*> moved;
    runtime.DrainMovedTransforms([&](Transform& t) { moved.push_back(&t); });
    return moved;
  };
  drain();
  seat->set_hasChanged(false);

  root->set_position({1, 0, 0});
  root->set_position({2, 0, 0});  // stops at the root: all below is marked already
  EXPECT_TRUE(seat->hasChanged());
  EXPECT_EQ(drain(), std::vector<Transform*>{seat});
  seat->set_hasChanged(false);
  // The seat was cleared but never read: the next move must still mark and queue it.
  root->set_position({3, 0, 0});
  EXPECT_TRUE(seat->hasChanged());
  EXPECT_EQ(drain(), std::vector<Transform*>{seat});
  ExpectNear(seat->position(), {3, 0, 1});

  // Read in between (it is clean again while the root stays marked only above it).
  arm->set_localPosition({0, 1, 0});
  ExpectNear(seat->position(), {3, 1, 1});
  root->set_position({4, 0, 0});
  ExpectNear(seat->position(), {4, 1, 1});
  // A child joining a marked parent moves with its next move.
  Transform* extra = GameObject::Create("extra", arm)->transform();
  extra->AddMoveWatch();
  drain();
  root->set_position({5, 0, 0});
  const auto moved = drain();
  EXPECT_NE(std::find(moved.begin(), moved.end(), extra), moved.end());
  ExpectNear(extra->position(), {5, 1, 0});
  seat->RemoveMoveWatch();
  extra->RemoveMoveWatch();
}

}  // namespace
}  // namespace fg::testing
