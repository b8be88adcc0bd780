// The arc: its sampled points, the one-point-per-step minimum, re-aiming at a moving end, and
// what the money and garbage flights do on arrival.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "support/expect_near.h"

namespace fg::testing {
namespace {

TEST(BezierUtils, TwentyPointsFromJustAfterTheStartToExactlyTheEnd) {
  std::array<Vector3, 20> points{};
  BezierUtils::GetBeizerList(points, {0, 0, 0}, {10, 30, 0}, {20, 0, 0}, 20);
  ExpectNear(points[0], {1.0f, 2.85f, 0.0f}, 1e-5f);
  ExpectNear(points[9], {10.0f, 15.0f, 0.0f}, 1e-4f);
  EXPECT_EQ(points[19], Vector3(20, 0, 0));

  std::array<Vector3, 20> untouched{};
  untouched.fill({7, 7, 7});
  BezierUtils::GetBeizerList(untouched, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 0);
  EXPECT_EQ(untouched[0], Vector3(7, 7, 7));
  // More segments than the array holds: only the array is written.
  BezierUtils::GetBeizerList(untouched, {0, 0, 0}, {0, 0, 0}, {40, 0, 0}, 40);
  ExpectNear(untouched[19], {10, 0, 0}, 1e-4f);
}

class ArcFlightTest : public EconomyTest {};

// Goods handed to a hand where they already are: the low arc's points all lie within reach, yet
// they are taken one per physics step and the flight ends on the 20th flying step.
TEST_F(ArcFlightTest, AFlightWithEveryPointInReachStillTakesTwentySteps) {
  GameObject* hand = GameObject::Create("hand");
  hand->transform()->set_position({5, 3, 5});
  GameObject* item = GameObject::Create("goods");
  item->transform()->set_position({5, 3, 5});
  Ref<ItemFlyToNPCAI> fly(item->AddComponent<ItemFlyToNPCAI>());
  fly->targetNPCHandPos = hand;
  fly->offset = {0, -1, 0};
  runtime.Step(0.0f);  // the first frame: the start delay becomes 0.01 s
  StepPhysics(1);      // the delay runs out: the curve is built, nothing moves
  ASSERT_TRUE(fly);
  EXPECT_EQ(fly->flyStartIndex, 0);
  int steps = 0;
  while (fly && steps < 100) {
    StepPhysics(1);
    ++steps;
  }
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(item->transform()->parent(), hand->transform());
  EXPECT_EQ(item->transform()->localPosition(), Vector3(0, -1, 0));
  EXPECT_NE(item->GetComponent<AutoDestroy>(), nullptr);  // held for 7 s
}

// A money piece flies onto its pile and adds exactly its worth to the stack.
TEST_F(ArcFlightTest, MoneyLandsItsWorthOnTheStackAndThePieceGoes) {
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  GoldTrigger* stack = shop->goldTR.get();
  ASSERT_NE(stack, nullptr);
  GameObject* anchor = shop->goldPosOBJ[0].get();
  GameObject* piece = GameObject::Create("money");
  piece->transform()->set_position(anchor->transform()->position() + Vector3(0, 1, 0));
  auto* fly = piece->AddComponent<GoldFlyToMoneyStack>();
  fly->goldStack = stack;
  fly->targetModel = anchor;
  fly->goldPos = anchor;
  fly->goldCount = 7;
  Ref<GameObject> ref(piece);
  runtime.Step(0.0f);  // the first frame builds the curve; no physics step yet
  int steps = 0;
  while (ref && steps < 100) {
    StepPhysics(1);
    ++steps;
  }
  EXPECT_GE(steps, 20);
  EXPECT_FALSE(ref);
  EXPECT_EQ(stack->gold, 7);
  EXPECT_EQ(stack->getGoldStackNum(), 1);
  EXPECT_EQ(anchor->transform()->childCount(), 1);
}

// Goods flying to a worker who walks away re-aim at every point and land on his stack as it is
// when they arrive.
TEST_F(ArcFlightTest, GoodsFollowAWalkingWorkerAndJoinHisStack) {
  playerWorker* worker = MakeWorker({0, 0, 0});
  GameObject* item = ItemLine::CreateOneItem(buildingType::coffee);
  ASSERT_NE(item, nullptr);
  item->transform()->set_position({-40, 0, 0});
  Ref<ItemFlyToPlayer> fly(item->AddComponent<ItemFlyToPlayer>());
  fly->type = buildingType::coffee;
  for (int i = 0; i < 400 && fly; ++i) {
    worker->transform()->Translate({0.3f, 0, 0});
    StepPhysics(1);
  }
  ASSERT_FALSE(fly);
  ItemLine* coffee = worker->GetItemLine(buildingType::coffee);
  ASSERT_EQ(coffee->itemList.size(), 1u);
  EXPECT_EQ(coffee->itemList[0].get(), item);
  EXPECT_EQ(item->transform()->parent(), coffee->transform());
  ExpectNear(item->transform()->position(), coffee->transform()->position());
  EXPECT_GT(worker->transform()->position().x, 5.0f);  // he did walk on meanwhile
}

// Garbage lands on the lowest hit of the bag's "bagGB" layer plus 1.5, or without any hit on
// the bag root raised 0.11 per object already in it.
TEST_F(ArcFlightTest, GarbageLandsOnTheLowestPartOfThePileInTheBag) {
  GameObject* bag = GameObject::Create("bag");
  bag->transform()->set_position({100, 10, 0});
  for (int i = 0; i < 3; ++i) GameObject::Create("old", bag->transform());
  std::vector<Ref<GameObject>> points;
  for (float x : {95.0f, 105.0f}) {
    GameObject* p = GameObject::Create("point");
    p->transform()->set_position({x, 10, 0});
    points.emplace_back(p);
  }
  ExpectNear(GBFlyToPlayer::BagFillPoint(bag, points), {100, 10.33f, 0}, 1e-4f);

  const int32_t bagLayer = LayerMask::NameToLayer(GBFlyToPlayer::kBagLayer);
  ASSERT_GE(bagLayer, 0);
  for (auto [x, top] : {std::pair{95.0f, 14.0f}, std::pair{105.0f, 12.0f}}) {
    GameObject* heap = GameObject::Create("heap");
    heap->set_layer(bagLayer);
    heap->transform()->set_position({x, top - 1, 0});
    heap->AddComponent<BoxCollider>()->set_size({4, 2, 4});
  }
  StepPhysics(1);
  ExpectNear(GBFlyToPlayer::BagFillPoint(bag, points), {105, 13.5f, 0}, 1e-3f);
}

}  // namespace
}  // namespace fg::testing
