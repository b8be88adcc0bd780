#include "support/hud_fixture.h"

namespace fg::testing {
namespace {

// A pad 20 ahead of the camera (the screen centre) with its money point, priced 100.
class PaymentFlightTest : public HudTest {
 protected:
  PaymentFlightTest() {
    LoadProgress(0);
    padObject = GameObject::Create("pad");
    padObject->transform()->set_position({0, 0, 20});
    pad = padObject->AddComponent<UnlockFloorTrigger>();
    moneyPoint = GameObject::Create("moneyFlyPos", padObject->transform());
    pad->moneyFlyPos = moneyPoint;
    StepFrames(1);
    pad->Price = 100;
  }
  GameObject* Launch(int32_t money) {
    return MoneyFlyToTargetTrigger::StartFlyToUnlockTrigger(moneyImage, moneyPoint, money, 0.0001f);
  }
  GameObject* padObject;
  UnlockFloorTrigger* pad;
  GameObject* moneyPoint;
};

TEST_F(PaymentFlightTest, IconChasesThePadOnScreenAndCreditsItOneFrameAfterArriving) {
  GameObject* icon = Launch(30);
  ASSERT_NE(icon, nullptr);
  Ref<GameObject> ref(icon);
  EXPECT_EQ(icon->transform()->parent(), canvas->transform());
  EXPECT_EQ(icon->transform()->position(), kCounterPos);
  StepFrames(2);  // the delay, then 20 pixels toward the pad
  EXPECT_NEAR((icon->transform()->position() - kCounterPos).magnitude(), 20.0f, 1e-3f);

  // The camera moves: the pad's screen point moves, and the icon goes where it is now.
  camera->transform()->set_position({-4, 3, 0});
  const Vector3 screen = camera->WorldToScreen(moneyPoint->transform()->position());
  const Vector3 goal(screen.x, screen.y, 0);
  for (int i = 0; i < 200 && (icon->transform()->position() - goal).magnitude() > 1e-3f; ++i)
    StepFrames(1);
  ASSERT_NEAR((icon->transform()->position() - goal).magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(pad->payedMoney, 0);  // landed; credited on the next frame
  StepFrames(1);
  EXPECT_EQ(pad->payedMoney, 30);
  EXPECT_FALSE(ref);
}

TEST_F(PaymentFlightTest, AnIconWhosePadIsGoneIsRemovedAndCreditsNothing) {
  Ref<GameObject> icon(Launch(30));
  StepFrames(5);
  Destroy(padObject);
  StepFrames(2);
  EXPECT_FALSE(icon);
}

TEST_F(PaymentFlightTest, PayingStepsFlyFromTheCounterWhenThereIsAHud) {
  progress->GoldPoint = 40;
  StepFrames(6);  // the pad's step timer runs
  pad->FlyPriceMoney();
  EXPECT_EQ(progress->GoldPoint, 39);  // no tuning row: one at a time
  EXPECT_EQ(pad->payedPrice, 1);
  EXPECT_EQ(pad->payedMoney, 0);  // in flight
  StepFrames(120);
  EXPECT_EQ(pad->payedMoney, 1);
}

}  // namespace
}  // namespace fg::testing
