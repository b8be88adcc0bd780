#include "runtime/runtime_fixture.h"
#include "support/expect_near.h"

namespace fg::testing {
namespace {

const int32_t kFloor = LayerMask::NameToLayer("floor");
const int32_t kWall = LayerMask::NameToLayer("wall");
constexpr Vector2 kTouch{540, 960};

// A worker on a floor, steered through the pointer. Every frame is one physics step.
class PlayerMoveTest : public RuntimeTest {
 protected:
  PlayerMoveTest() {
    worker = GameObject::Create("worker");
    model = GameObject::Create("model", worker->transform());
    animator = model->AddComponent<Animator>();
    move = worker->AddComponent<playerGatherMove>();
    // Let the start-up freeze run out.
    Frames(10);
  }
  GameObject* Block(Vector3 lo, Vector3 hi, int32_t layer) {
    GameObject* go = GameObject::Create("block");
    go->set_layer(layer);
    go->transform()->set_position((lo + hi) * 0.5f);
    go->AddComponent<BoxCollider>()->set_size(hi - lo);
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(0.02f);
  }
  // Touches down (in a frame short of a physics step, so that the touch-down point is taken
  // before anything walks), then drags by `drag` pixels and holds.
  void TouchAndDrag(Vector2 drag) {
    Pointer::current().Press(kTouch);
    runtime.Step(0.001f);
    Pointer::current().MoveTo(kTouch + drag);
  }
  Vector3 pos() const { return worker->transform()->position(); }

  GameObject* worker;
  GameObject* model;
  Animator* animator;
  playerGatherMove* move;
};

TEST_F(PlayerMoveTest, OneStepPerPhysicsStepWhateverTheDragLength) {
  Block({-50, -1, -50}, {50, 0, 50}, kFloor);
  struct Case {
    Vector2 drag;
    float bonus;
    Vector3 perStep;
  };
  for (Case c : {Case{{1, 0}, 0.0f, {0.3f, 0, 0}}, Case{{500, 0}, 0.0f, {0.3f, 0, 0}},
                 Case{{0, 3}, 0.0f, {0, 0, 0.3f}}, Case{{-30, -40}, 0.0f, {-0.18f, 0, -0.24f}},
                 Case{{0, -2}, 0.1f, {0, 0, -0.4f}}}) {
    SCOPED_TRACE(c.drag.ToString());
    worker->transform()->set_position({0, 0, 0});
    move->PlusedMoveSpeed = c.bonus;
    TouchAndDrag(c.drag);
    Frames(10);
    ExpectNear(pos(), c.perStep * 10.0f);
    EXPECT_TRUE(animator->GetBool("moving"));
    // The model faces the walking direction.
    ExpectNear(model->transform()->forward(), c.perStep.normalized());
    Pointer::current().Release(kTouch + c.drag);
    Frames(1);
    EXPECT_FALSE(animator->GetBool("moving"));
    const Vector3 stopped = pos();
    Frames(3);
    EXPECT_EQ(pos(), stopped);
  }
}

TEST_F(PlayerMoveTest, NoStepWithoutADrag) {
  Block({-50, -1, -50}, {50, 0, 50}, kFloor);
  TouchAndDrag({0, 0});
  Frames(5);
  EXPECT_EQ(pos(), Vector3(0, 0, 0));
}

TEST_F(PlayerMoveTest, WallsStopTheWorkerFiveStepsShortAndTheFloorEdgeAtOnce) {
  struct Case {
    const char* name;
    bool wall;      // a wall from x = 3.1 on; else the floor ends at x = 1
    float stopsAt;  // x
  };
  for (Case c : {Case{"wall", true, 1.8f}, Case{"floor edge", false, 0.9f}}) {
    SCOPED_TRACE(c.name);
    std::vector<GameObject*> blocks;
    if (c.wall) {
      blocks.push_back(Block({-50, -1, -50}, {50, 0, 50}, kFloor));
      blocks.push_back(Block({3.1f, -1, -5}, {4, 5, 5}, kWall));
    } else {
      blocks.push_back(Block({-50, -1, -50}, {1, 0, 50}, kFloor));
    }
    worker->transform()->set_position({0, 0, 0});
    TouchAndDrag({100, 0});
    Frames(30);
    EXPECT_NEAR(pos().x, c.stopsAt, 1e-4f);
    // Steering away still works.
    Pointer::current().MoveTo(kTouch + Vector2(-100, 0));
    Frames(1);
    EXPECT_NEAR(pos().x, c.stopsAt - 0.3f, 1e-4f);
    Pointer::current().Release(kTouch);
    for (GameObject* b : blocks) Destroy(b);
    Frames(1);
  }
}

TEST_F(PlayerMoveTest, AFingerHeldThroughAFreezeWalksOnFromItsOldCentre) {
  Block({-50, -1, -50}, {50, 0, 50}, kFloor);
  TouchAndDrag({0, 50});
  Frames(2);
  ExpectNear(pos(), {0, 0, 0.6f});

  move->set_FreezeMoveTime(0.1f);
  // Moving the finger during the freeze changes nothing yet; no new touch-down follows.
  Pointer::current().MoveTo(kTouch + Vector2(50, 50));
  Frames(3);
  ExpectNear(pos(), {0, 0, 0.6f});
  EXPECT_FALSE(animator->GetBool("moving"));
  Frames(5);
  EXPECT_TRUE(animator->GetBool("moving"));
  const Vector3 resumed = pos();
  EXPECT_GT(resumed.x, 0.0f);
  Frames(1);
  const float s = 0.3f / std::sqrt(2.0f);
  ExpectNear(pos(), resumed + Vector3(s, 0, s));
}

}  // namespace
}  // namespace fg::testing
