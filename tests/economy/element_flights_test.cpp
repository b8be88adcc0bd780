/*
 * Steps three moving components frame by frame and compares positions after a known number of
 * frames: a straight flight to a scene object, a flight from the world towards a canvas element,
 * and a rising label. The last two destroy their own object, so those tests watch it through a
 * Ref, which turns false once it is gone. The straight flight keeps its object and can be given
 * another target.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, StraightFlightMovesOneUnitAFrameLandsExactlyAndWaitsForANewTarget) {
  GameObject* goal = GameObject::Create("goal");
  goal->transform()->set_position({0, 3.5f, 0});
  GameObject* label = GameObject::Create("label");
  auto* fly = label->AddComponent<UIFlyToTarget>();
  fly->NUM = 4;
  StepFrames(2);
  EXPECT_EQ(label->transform()->position(), Vector3::zero());  // no target, no flight

  fly->target = goal;
  // The goal is 3.5 away: three whole steps, then a last one cut to 0.5 so that it does not
  // overshoot to 4.
  for (float y : {1.0f, 2.0f, 3.0f, 3.5f}) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(label->transform()->position().y, y);
  }
  StepFrames(1);  // the frame after arrival resets it
  EXPECT_FALSE(fly->target);
  EXPECT_EQ(fly->NUM, 0);
  EXPECT_FALSE(label->IsDestroying());

  goal->transform()->set_position({0.5f, 3.5f, 0});
  fly->target = goal;
  StepFrames(1);
  EXPECT_EQ(label->transform()->position(), Vector3(0.5f, 3.5f, 0));
}

TEST_F(RuntimeTest, FlightToAnOverlayElementStopsShortOfItsWorldPointAndRemovesItself) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag(Camera::kMainCameraTag);
  cam->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* icon = GameObject::Create("icon", canvas->transform());
  icon->transform()->set_position({540, 960, 0});  // the screen centre: 35 ahead of the camera

  GameObject* coin = GameObject::Create("coin");
  Ref<GameObject> ref(coin);
  coin->transform()->set_position({0, 0, 15});
  auto* fly = coin->AddComponent<FlyToUITarget>();
  fly->target = icon;
  StepFrames(1);
  // The test never adds this component; the flight has put it on the coin by the end of its first
  // frame.
  EXPECT_NE(coin->GetComponent<LockUIToTarget>(), nullptr);
  // The world point is 20 ahead; it flies 0.95 of that, one unit a frame.
  StepFrames(17);
  EXPECT_NEAR(coin->transform()->position().z, 33.0f, 1e-4f);
  StepFrames(1);
  // 0.95 × 20 = 19 frames of flight, so it ends at 15 + 19 = 34, one short of the icon's 35. The
  // coin goes a frame later.
  EXPECT_NEAR(coin->transform()->position().z, 34.0f, 1e-4f);
  EXPECT_TRUE(ref);
  StepFrames(1);
  EXPECT_FALSE(ref);
}

TEST_F(RuntimeTest, RisingLabelClimbsThenHoldsThenGoes) {
  GameObject* label = GameObject::Create("label");
  Ref<GameObject> ref(label);
  label->AddComponent<FontFly>();
  StepFrames(24);
  EXPECT_FLOAT_EQ(label->transform()->position().y, 120.0f);
  StepFrames(10);  // 10 frames of the 0.2 s hold
  EXPECT_TRUE(ref);
  EXPECT_FLOAT_EQ(label->transform()->position().y, 120.0f);
  // Alive after 10 frames of hold and gone by 13, which leaves the timer a little room for
  // rounding.
  StepFrames(3);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace fg::testing
