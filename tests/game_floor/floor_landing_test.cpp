#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

class FloorLandingTest : public RuntimeTest {
 protected:
  // A floor plate 1 thick with its top at y = 10 over x, z in [-10, 10], and a wall beside it.
  void SetUp() override {
    Plate({0, 9.5f, 0}, {20, 1, 20}, "floor");
    Plate({30, 5, 0}, {4, 10, 4}, "wall");
  }
  GameObject* Plate(Vector3 pos, Vector3 size, const char* layer) {
    GameObject* go = GameObject::Create(layer);
    go->transform()->set_position(pos);
    go->set_layer(LayerMask::NameToLayer(layer));
    go->AddComponent<BoxCollider>()->set_size(size);
    return go;
  }
  FloorLanding Lander(Vector3 at) {
    FloorLanding lander;
    GameObject* go = GameObject::Create("walker");
    go->transform()->set_position(at);
    lander.t = go->transform();
    return lander;
  }
};

TEST_F(FloorLandingTest, ProbesStartAtTheirOwnHeights) {
  struct Case {
    Vector3 at;
    float floor_y;
    bool up_floor;
  };
  const Case cases[] = {
      {{1, 13, 1}, 10, true},    // 3 above the surface
      {{1, 0, 1}, 0, true},      // 10 below: the height line starts under it, the ray above
      {{1, 6, 1}, 10, true},     // 4 below: the line starts above the surface
      {{1, -6, 1}, -6, false},   // 16 below: the ray starts under it too
      {{15, 13, 1}, 13, false},  // over the gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.ToString());
    EXPECT_FLOAT_EQ(FloorLanding::GetFloorY(c.at), c.floor_y);
    EXPECT_EQ(FloorLanding::GetFloorPos(c.at), Vector3(c.at.x, c.floor_y, c.at.z));
    EXPECT_EQ(FloorLanding::IsInUpFloor(c.at), c.up_floor);
    EXPECT_EQ(FloorLandingStatic::IsInUpFloor(c.at), c.up_floor);
  }
  EXPECT_TRUE(FloorLanding::IsInUpInLayer({30, 0, 0}, "wall"));
  EXPECT_TRUE(FloorLanding::IsInUpInLayer({30, 400, 0}, "wall"));  // the ray starts 500 above
  EXPECT_FALSE(FloorLanding::IsInUpInLayer({30, 0, 0}, "floor"));
  EXPECT_FALSE(FloorLanding::IsInUpInLayer({1, 0, 1}, "wall"));
  EXPECT_FALSE(FloorLanding::IsInUpInLayer({1, 0, 1}, "no such layer"));

  GameObject* at = GameObject::Create("at");
  at->transform()->set_position({2, 12, 3});
  EXPECT_EQ(FloorLandingStatic::GetFloorPos(at->transform()), Vector3(2, 10, 3));
}

TEST_F(FloorLandingTest, LanderOverAGapSinksFromItsSixthCheck) {
  FloorLanding lander = Lander({15, 13, 0});
  for (int i = 0; i < 5; ++i) {
    lander.CheckFloor();
    EXPECT_FALSE(lander.IsStartDrop) << "call " << i + 1;
  }
  lander.CheckFloor();
  ASSERT_TRUE(lander.IsStartDrop);
  EXPECT_TRUE(lander.IsNeedWaitUpdate());
  int steps = 0;
  while (lander.IsStartDrop && steps < 100) {
    lander.UpdateMove();
    ++steps;
  }
  EXPECT_TRUE(lander.IsDropOver);
  EXPECT_EQ(steps, 26);  // 50.5 at 2 a step
  EXPECT_EQ(lander.t->position(), Vector3(15, 13 - 50.5f, 0));
  lander.CheckFloor();  // over nothing again, but a finished sink stays finished
  EXPECT_TRUE(lander.IsDropOver);
}

TEST_F(FloorLandingTest, LanderGlidesOnlyWhenOffByMoreThanAStep) {
  FloorLanding near = Lander({1, 10.15f, 1});
  near.waitFrame = 0;
  near.CheckFloor();
  EXPECT_FALSE(near.IsStartLand);
  EXPECT_FLOAT_EQ(near.landPos.y, 10.0f);
  EXPECT_FLOAT_EQ(near.t->position().y, 10.15f);  // not moved

  FloorLanding high = Lander({1, 10.25f, 1});
  high.waitFrame = 0;
  high.CheckFloor();
  ASSERT_TRUE(high.IsStartLand);
  high.UpdateMove();  // 0.25 is less than one step of 2
  EXPECT_FALSE(high.IsStartLand);
  EXPECT_FALSE(high.IsDropOver);
  EXPECT_EQ(high.t->position(), Vector3(1, 10, 1));

  FloorLanding far = Lander({1, 15, 1});
  far.waitFrame = 0;
  runtime.set_timeScale(0.5f);  // steps shrink with the time scale
  far.CheckFloor();
  far.UpdateMove();
  EXPECT_FLOAT_EQ(far.t->position().y, 14.0f);
}

TEST_F(FloorLandingTest, NavMeshFloorJoinsTheMeshOnItsSecondFrame) {
  GameObject* surface = GameObject::Create("surface");
  surface->AddComponent<BoxCollider>()->set_size({10, 1, 10});
  surface->AddComponent<NavMeshFloor>();
  StepFrames(1);
  EXPECT_EQ(surface->GetComponent<NavMeshSource>(), nullptr);
  EXPECT_NE(surface->GetComponent<NavMeshFloor>(), nullptr);
  StepFrames(1);
  EXPECT_NE(surface->GetComponent<NavMeshSource>(), nullptr);
  EXPECT_EQ(surface->GetComponent<NavMeshFloor>(), nullptr);
  NavMeshPoint hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 0.5f, NavMesh::kAnyArea));
}

}  // namespace
}  // namespace fg::testing
