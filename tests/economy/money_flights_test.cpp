#include "support/hud_fixture.h"

namespace fg::testing {
namespace {

// An icon placed by hand on the canvas, flying to the counter.
GameObject* IconAt(GameObject* canvas, Vector3 pos, GameObject* target, int32_t money) {
  GameObject* icon = GameObject::Create("moneyFly", canvas->transform());
  icon->transform()->set_position(pos);
  auto* fly = icon->AddComponent<MoneyFlyToTargetUI>();
  fly->target = target;
  fly->moneyCount = money;
  return icon;
}

TEST_F(HudTest, CollectedMoneyFliesTwentyPixelsAFrameAndIsSavedWhenItArrives) {
  PlayerData* data = LoadProgress(50);
  StepFrames(1);
  EXPECT_EQ(moneyText->text(), "50");

  GameObject* icon = IconAt(canvas, kCounterPos - Vector3(0, 100, 0), moneyImage, 7);
  Ref<GameObject> ref(icon);
  // The start delay (0.02 s) takes two frames.
  StepFrames(2);
  EXPECT_EQ(icon->transform()->position(), kCounterPos - Vector3(0, 100, 0));
  for (float scale : {0.68f, 0.76f, 0.84f, 0.92f}) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, scale);
  }
  StepFrames(1);  // the fifth moving frame lands on the counter
  EXPECT_EQ(icon->transform()->position(), kCounterPos);
  EXPECT_EQ(icon->transform()->localScale(), Vector3::one());
  EXPECT_EQ(data->GoldPoint, 50);
  EXPECT_EQ(store->GetInt("GoldPoint"), 50);

  StepFrames(1);  // credited, saved and shown one frame later
  EXPECT_EQ(data->GoldPoint, 57);
  EXPECT_EQ(store->GetInt("GoldPoint"), 57);
  EXPECT_EQ(moneyText->text(), "57");
  EXPECT_FALSE(ref);
}

TEST_F(HudTest, IconsCloseToTheCounterArriveOnTheirFirstMovingFrame) {
  PlayerData* data = LoadProgress(0);
  for (Vector3 start : {kCounterPos - Vector3(12, 16, 0), kCounterPos}) {
    SCOPED_TRACE(start.ToString());
    GameObject* icon = IconAt(canvas, start, moneyImage, 1);
    icon->GetComponent<MoneyFlyToTargetUI>()->delayFly = 0.0001f;
    StepFrames(2);  // the delay, then the one moving frame
    EXPECT_EQ(icon->transform()->position(), kCounterPos);
    StepFrames(1);
  }
  EXPECT_EQ(data->GoldPoint, 2);
}

TEST_F(HudTest, StartFlyPlacesTheIconOnTheCanvasOverItsWorldStart) {
  PlayerData* data = LoadProgress(0);
  GameObject* stack = GameObject::Create("goldStack");
  stack->transform()->set_position(camera->ScreenToWorld({300, 400, 30}));
  GameObject* icon = MoneyFlyToTargetUI::StartFly(moneyImage, stack, 5, 0.3f);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), canvas->transform());
  EXPECT_NEAR(icon->transform()->position().x, 300, 1e-3f);
  EXPECT_NEAR(icon->transform()->position().y, 400, 1e-3f);
  EXPECT_EQ(icon->transform()->position().z, 0.0f);
  auto* fly = icon->GetComponent<MoneyFlyToTargetUI>();
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->target.get(), moneyImage);
  EXPECT_EQ(fly->moneyCount, 5);
  // 0.3 s of delay, then about 1800 pixels at 20 a frame.
  StepFrames(18);
  EXPECT_NEAR(icon->transform()->position().x, 300, 1e-3f);
  StepFrames(120);
  EXPECT_EQ(data->GoldPoint, 5);
}

}  // namespace
}  // namespace fg::testing
