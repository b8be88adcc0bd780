/*
 * Runs helpers for floor probing, ground checks, collider casts, body pushes and agent arrival
 * against a live physics scene. Each test builds its own boxes, bodies or agents through the
 * runtime fixture and then queries them. Forces only show up in a body's velocity after the
 * runtime is stepped, so the body test alternates pushes with steps.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

class PhysicsHelpersTest : public RuntimeTest {
 protected:
  GameObject* Box(Vector3 pos, Vector3 size, const char* layer) {
    GameObject* go = GameObject::Create("box");
    go->transform()->set_position(pos);
    go->set_layer(LayerMask::NameToLayer(layer));
    go->AddComponent<BoxCollider>()->set_size(size);
    return go;
  }
};

TEST_F(PhysicsHelpersTest, FloorYProbesFromHalfAUnitAboveForAHundred) {
  Box({0, -0.5f, 0}, {10, 1, 10}, "floor");  // top at 0
  Box({0, 3, 0}, {10, 1, 10}, "wall");       // not floor
  struct Case {
    Vector3 at;
    float expect;
  };
  const Case cases[] = {
      {{1, 2, 1}, 0.0f},       // the wall above is skipped
      {{1, -0.4f, 1}, 0.0f},   // just under the top: the ray starts above it
      {{1, -0.6f, 1}, -0.6f},  // deeper: the ray starts inside the floor
      {{1, 99.4f, 1}, 0.0f},   // 99.9 above the floor, in reach
      {{1, 99.6f, 1}, 99.6f},  // 100.1: out of reach
      {{20, 5, 0}, 5.0f},      // beside the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.ToString());
    // When the ray finds no floor, the input height comes back unchanged, so a miss looks the same
    // as standing at that height.
    EXPECT_NEAR(PositionHelper::GetFloorY(c.at), c.expect, 1e-5f);
    EXPECT_EQ(PositionHelper::GetFloorStandPos(c.at), Vector3(c.at.x, c.expect, c.at.z));
  }
}

TEST_F(PhysicsHelpersTest, OnGroundChecksAThinCapsuleAgainstTheMask) {
  Box({0, -0.5f, 0}, {10, 1, 10}, "floor");
  const int32_t floor = LayerMask::GetMask({"floor"});
  // The lower end may hover slightly over the floor's top at 0: a gap of 0.05 still counts as
  // ground, 0.15 does not.
  EXPECT_TRUE(Physics3DHelper::OnGround({0, 2, 0}, {0, 0.05f, 0}, floor));
  EXPECT_FALSE(Physics3DHelper::OnGround({0, 2, 0}, {0, 0.15f, 0}, floor));
  EXPECT_FALSE(Physics3DHelper::OnGround({0, 2, 0}, {0, 0.05f, 0}, LayerMask::GetMask({"wall"})));
}

TEST_F(PhysicsHelpersTest, GetHitPosCastsTheColliderInTheXYPlane) {
  GameObject* puck = Box({0, 0, 0}, {1, 1, 1}, "Default");
  Box({0, 6, 0}, {4, 2, 1}, "Default");  // above, bottom face at y = 5
  Vector2 hit{-1, -1};
  EXPECT_TRUE(Physics2DGameHelper::GetHitPos(puck->GetComponent<Collider>(), {0, 1}, hit));
  // The result is the contact point on the obstacle's face. The puck's centre would stop half a
  // unit lower, at 4.5.
  EXPECT_NEAR(hit.y, 5.0f, 0.05f);
  const Vector2 kept = hit;
  EXPECT_FALSE(Physics2DGameHelper::GetHitPos(puck->GetComponent<Collider>(), {1, 0}, hit));
  EXPECT_EQ(hit, kept);  // untouched without a hit
  EXPECT_FALSE(Physics2DGameHelper::GetHitPos(nullptr, {0, 1}, hit));
}

TEST_F(PhysicsHelpersTest, BodyHelpersPushStopAndFreeBodies) {
  GameObject* go = GameObject::Create("body");
  auto* body = go->AddComponent<PhysicsBody>();
  // Without gravity the velocity comes from the pushes alone, so its magnitude can be predicted
  // although the direction is random.
  body->useGravity = false;
  body->set_constraints(BodyConstraints::FreezePositionY | BodyConstraints::FreezeRotationX);

  PhysicsBodyHelper::addRandomForce(body, 50.0f);
  // A random force first lifts the constraints, otherwise the frozen Y axis would swallow part of
  // the push.
  EXPECT_EQ(body->constraints(), BodyConstraints::None);
  runtime.Step(0.02f);
  EXPECT_NEAR(body->velocity().magnitude(), 1.0f, 1e-4f);  // 50 N on 1 kg for 0.02 s
  PhysicsBodyHelper::addRandomTorque(body, 1.0f);
  runtime.Step(0.02f);
  EXPECT_GT(body->angularVelocity().magnitude(), 0.0f);

  body->set_constraints(BodyConstraints::FreezeRotationZ);
  // Stopping clears both velocities but leaves the constraints alone. The zero velocity is also
  // what lets the next push be measured by itself.
  PhysicsBodyHelper::stopMove(body);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(body->angularVelocity(), Vector3::zero());
  EXPECT_EQ(body->constraints(), BodyConstraints::FreezeRotationZ);

  PhysicsBodyHelper::RandMove(body, 10.0f);  // keeps the constraints
  EXPECT_EQ(body->constraints(), BodyConstraints::FreezeRotationZ);
  runtime.Step(0.02f);
  // 10 N on 1 kg for 0.02 s gives 0.2. The frozen Z rotation does not limit the travel.
  EXPECT_NEAR(body->velocity().magnitude(), 0.2f, 1e-4f);

  // A null body is accepted by these helpers, and the calls only have to return.
  for (auto fn : {&PhysicsBodyHelper::clearConstraints, &PhysicsBodyHelper::stopMove}) fn(nullptr);
  PhysicsBodyHelper::RandMove(nullptr, 1.0f);
  PhysicsBodyHelper::addRandomForce(nullptr, 1.0f);
  PhysicsBodyHelper::addRandomTorque(nullptr, 1.0f);
}

TEST_F(PhysicsHelpersTest, CompleteMoveIgnoresHeightWithinOneUnit) {
  // No mesh: the destination is the target itself and the agent stands where it is.
  NavMeshAgent* agent = GameObject::Create("visitor")->AddComponent<NavMeshAgent>();
  struct Case {
    Vector3 target;
    bool complete;
  };
  // Only the distance in x and z counts, and the limit of 1 is inclusive. (0.6, 0.8) is 1 away
  // whatever its height, while (0.8, 0.7) gives the root of 1.13.
  const Case cases[] = {
      {{0.9f, -5, 0}, true},  {{0.6f, 40, 0.8f}, true},
      {{1, 0, 0}, true},      {{0.8f, 0, 0.7f}, false},  // 1.063 away
      {{0, 0, 1.01f}, false},
  };
  for (const Case& c : cases) {
    agent->SetDestination(c.target);
    EXPECT_EQ(AgentHelper::IsCompliteMove(agent), c.complete) << c.target.ToString();
  }
  EXPECT_FALSE(AgentHelper::IsCompliteMove(nullptr));
}

}  // namespace
}  // namespace fg::testing
