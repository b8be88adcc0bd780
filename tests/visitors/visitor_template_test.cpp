/*
 * Instantiates a visitor from template text and reads its components back, so a field that loading
 * misses or changes shows up as a wrong value. The same object is then probed from outside, by a
 * ray and a box query against the physics world, and finally dumped to text that is searched for a
 * few of the fields. The expected numbers follow from the template string, so the two must be
 * changed together.
 */
#include <gtest/gtest.h>

#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

// A visitor and a pad as templates write them: every physics and navigation component with its
// fields.
constexpr const char* kVisitorTemplate = R"({ "objects": [ {
  "name": "Visitor", "layer": 10,
  "transform": { "position": [0, 0, 0] },
  "components": [
    { "type": "CapsuleCollider",
      "fields": { "isTrigger": false, "center": [0, 1.5, 0], "radius": 0.8, "height": 3, "direction": 1 } },
    { "type": "PhysicsBody", "fields": { "isKinematic": true, "useGravity": false, "mass": 2, "constraints": 63 } },
    { "type": "NavMeshAgent",
      "fields": { "speed": 12, "acceleration": 30, "radius": 0.9, "height": 2.5, "avoidancePriority": 40 } },
    { "type": "AgentMove", "fields": { "agent": "Visitor", "targetPos": [1, 2, 3] } }
  ],
  "children": [
    { "name": "Pad", "transform": { "position": [5, 0, 0] },
      "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "center": [0, 0.5, 0], "size": [4, 1, 4] } },
        { "type": "SphereCollider", "fields": { "radius": 2 } },
        { "type": "MeshCollider", "fields": { "size": [3, 0.2, 3] } },
        { "type": "NavMeshFloor", "fields": { "waitFrame": 3 } },
        { "type": "NavMeshSource" }
      ] }
  ] } ] })";

TEST_F(RuntimeTest, TemplatesCarryPhysicsAndNavigationComponents) {
  auto parsed = Template::Parse(kVisitorTemplate, "visitor.json");
  // An assertion that ends the test, because the next line takes the parsed value, which a failed
  // parse does not have.
  ASSERT_TRUE(parsed) << parsed.error().ToString();
  GameObject* visitor = parsed.value()->Instantiate();
  GameObject* pad = visitor->transform()->Find("Pad")->gameObject();

  auto* capsule = visitor->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->center(), Vector3(0, 1.5f, 0));
  EXPECT_FLOAT_EQ(capsule->radius(), 0.8f);
  EXPECT_FLOAT_EQ(capsule->height(), 3.0f);
  auto* body = visitor->GetComponent<PhysicsBody>();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FLOAT_EQ(body->mass(), 2.0f);
  // The template writes the constraints as the plain number 63, the six lowest bits set, and this
  // must come out equal to FreezeAll.
  EXPECT_EQ(body->constraints(), BodyConstraints::FreezeAll);
  auto* agent = visitor->GetComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(agent->speed(), 12.0f);
  EXPECT_FLOAT_EQ(agent->radius(), 0.9f);
  EXPECT_EQ(agent->avoidancePriority(), 40);
  auto* move = visitor->GetComponent<AgentMove>();
  // The template gives this reference only as the object name "Visitor"; loading has to turn it
  // into the agent component on that object.
  EXPECT_EQ(move->agent.get(), agent);
  EXPECT_EQ(move->targetPos, Vector3(1, 2, 3));
  EXPECT_TRUE(pad->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_EQ(pad->GetComponent<BoxCollider>()->size(), Vector3(4, 1, 4));
  EXPECT_FLOAT_EQ(pad->GetComponent<SphereCollider>()->radius(), 2.0f);
  EXPECT_EQ(pad->GetComponent<MeshCollider>()->size(), Vector3(3, 0.2f, 3));
  EXPECT_EQ(pad->GetComponent<NavMeshFloor>()->waitFrame, 3);

  // The loaded shapes are in the world where the template put them.
  RayHit hit;
  // The capsule's centre at 1.5 plus half its height of 3 puts its top at 3. The pad's shapes
  // begin at x = 3 or further out, so the ray at x = 0 meets none of them.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-5f);  // the capsule's top
  EXPECT_EQ(hit.collider, capsule);
  // The box, sphere and mesh colliders of the pad all cover this spot just above the floor, and
  // the count of 3 includes the box although it is a trigger. The capsule reaches only to x = 0.8.
  EXPECT_EQ(Physics::OverlapBox({5, 0.05f, 0}, {0.1f, 0.1f, 0.1f}).size(), 3u);

  // The dump is expected to write the agent reference as its object's name, so the name is set
  // before the text is searched.
  visitor->set_name("Visitor");
  const std::string dump = Dump(*visitor);
  for (const char* text : {R"("isTrigger": true)", R"("avoidancePriority": 40)",
                           R"("waitFrame": 3)", R"("agent": "Visitor")"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << " in " << dump;
}

}  // namespace
}  // namespace fg::testing
