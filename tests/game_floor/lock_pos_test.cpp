/*
 * Checks that LockPos keeps an object at a fixed offset from its target as frames are stepped, in
 * world or in local coordinates. The offset is either computed from the current positions or set
 * by hand, and has to be in place before the first frame moves the follower.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, FollowerKeepsItsOffsetAndLeavesWhenTheTargetGoes) {
  GameObject* target = GameObject::Create("target");
  target->transform()->set_position({1, 2, 3});
  GameObject* bubble = GameObject::Create("bubble");
  bubble->transform()->set_position({1, 12, 3});
  auto* lock = bubble->AddComponent<LockPos>();
  lock->target = target;
  lock->computeOffsetWithTarget();
  EXPECT_EQ(lock->offset, Vector3(0, 10, 0));

  target->transform()->set_position({5, 0, -1});
  StepFrames(1);
  EXPECT_EQ(bubble->transform()->position(), Vector3(5, 10, -1));

  Destroy(target);
  // Losing the target removes only the component: the bubble lives on at its last position.
  StepFrames(2);
  EXPECT_EQ(bubble->GetComponent<LockPos>(), nullptr);
  EXPECT_FALSE(bubble->IsDestroying());
  EXPECT_EQ(bubble->transform()->position(), Vector3(5, 10, -1));
}

TEST_F(RuntimeTest, FollowerInLocalModeCopiesLocalPositions) {
  GameObject* parentA = GameObject::Create("a");
  parentA->transform()->set_position({100, 0, 0});
  // The target's world position is (101, 0, 0), so a follower ending at (1, 1, 0) can only have
  // used the local one.
  GameObject* target = GameObject::Create("target", parentA->transform());
  target->transform()->set_localPosition({1, 0, 0});
  GameObject* follower = GameObject::Create("follower");
  auto* lock = follower->AddComponent<LockPos>();
  lock->IsLocalLockPos = true;
  lock->target = target;
  lock->offset = {0, 1, 0};
  lock->set_IsLateUpdate(true);
  EXPECT_EQ(lock->UpdateType, LockPos::kAfterFrame);
  StepFrames(1);
  EXPECT_EQ(follower->transform()->position(), Vector3(1, 1, 0));
}

}  // namespace
}  // namespace fg::testing
