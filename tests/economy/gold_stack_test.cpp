// Gold stacks: the three-flight splits, draining the tallest pile first, and the start money
// that pays exactly its price once per save.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"

namespace fg::testing {
namespace {

TEST(SplitMoney, ShopStacksRoundTheThirdUpAndTheStartPileDown) {
  struct Case {
    int32_t price;
    bool roundUp;
    int32_t a, b, c;
  };
  for (Case k : {Case{1, true, 1, 0, 0}, Case{2, true, 1, 1, 0}, Case{10, true, 4, 4, 2},
                 Case{10, false, 3, 3, 4}, Case{41, false, 13, 13, 15}, Case{0, true, 0, 0, 0}}) {
    SCOPED_TRACE(k.price);
    const MoneySplit s = SplitMoney(k.price, k.roundUp);
    EXPECT_EQ(s.part[0], k.a);
    EXPECT_EQ(s.part[1], k.b);
    EXPECT_EQ(s.part[2], k.c);
  }
}

class GoldStackTest : public EconomyTest {
 protected:
  // Stands on the stack for `steps` physics steps, as the contact dispatch calls it.
  template <typename Stack>
  void Collect(Stack* stack, int steps) {
    for (int i = 0; i < steps; ++i) {
      stack->TriggerObject();
      StepPhysics(1);
    }
  }
  std::vector<int32_t> Piles(const std::vector<Ref<GameObject>>& anchors) {
    std::vector<int32_t> n;
    for (const Ref<GameObject>& a : anchors) n.push_back(a->transform()->childCount());
    return n;
  }
};

TEST_F(GoldStackTest, TheTallestPileGoesFirstTheEarliestOnATieAndEachPiecePaysItsPrice) {
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  GoldTrigger* stack = shop->goldTR.get();
  const int counts[] = {3, 5, 5};
  for (int a = 0; a < 3; ++a)
    for (int i = 0; i < counts[a]; ++i) stack->AddGoldCount(5, shop->goldPosOBJ[a].get());
  EXPECT_EQ(stack->gold, 65);
  ASSERT_EQ(Piles(stack->goldPos), (std::vector<int32_t>{3, 5, 5}));

  // Which pile loses each collected piece, in order.
  std::vector<int32_t> order;
  std::vector<int32_t> last = Piles(stack->goldPos);
  int steps = 0;
  for (; steps < 200 && stack->getGoldStackNum() > 0; ++steps) {
    Collect(stack, 1);
    const std::vector<int32_t> now = Piles(stack->goldPos);
    for (int32_t a = 0; a < 3; ++a)
      if (now[a] < last[a]) order.push_back(a);
    last = now;
  }
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
  // A piece per 0.04 s: two physics steps each, the first once the timer has run.
  EXPECT_GE(steps, 26);
  EXPECT_LE(steps, 28);
  EXPECT_EQ(stack->gold, 0);  // 13 pieces paid 10 each, more than the 65 that came in
  // Without a HUD the flights credit at once: 13 pieces × 10.
  EXPECT_EQ(player->GoldPoint, 130);
}

TEST_F(GoldStackTest, TheStartPilePaysItsPriceOnceWithTheRemainderOnTheLastPiece) {
  auto makePile = [&] {
    GameObject* go = GameObject::Create("startGold");
    go->SetActive(false);
    for (int i = 0; i < 2; ++i) GameObject::Create("pile", go->transform());
    go->AddComponent<DefaultGoldStack>();
    go->SetActive(true);
    Ref<GameObject> ref(go);
    StepFrames(1);
    return ref;
  };
  Ref<GameObject> ref = makePile();
  ASSERT_TRUE(ref);
  auto* pile = ref->GetComponent<DefaultGoldStack>();
  EXPECT_EQ(pile->pricePerPiece(), 37);
  EXPECT_EQ(Piles(pile->goldPos), (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(GameDataSave::GetInt(DefaultGoldStack::kSavedFlag), 1);  // saved when laid out

  std::vector<int32_t> paid;
  int32_t before = player->GoldPoint;
  for (int i = 0; i < 20 && ref; ++i) {
    pile->TriggerObject();
    StepPhysics(1);
    if (player->GoldPoint != before) paid.push_back(player->GoldPoint - before);
    before = player->GoldPoint;
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(paid, (std::vector<int32_t>{37, 37, 37, 37, 37, 37, 37, 41}));
  EXPECT_EQ(player->GoldPoint, 300);

  // The next start of the game lays nothing.
  EXPECT_FALSE(makePile());
}

// The multiplier marker stands 2 above the top piece of the first pile, rides up as pieces
// arrive, and goes when the offer ends.
TEST_F(GoldStackTest, TheMultiplierMarkerRidesOnTopOfTheFirstPile) {
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  GameObject* first = shop->goldPosOBJ[0].get();
  shop->set_IsStartMultGoldGame(true);
  GameObject* marker = shop->multMarker();
  ASSERT_NE(marker, nullptr);
  const Vector3 base = first->transform()->position();
  EXPECT_EQ(marker->transform()->position(), base + Vector3(0, 2, 0));
  shop->goldTR->AddGoldCount(5, first);
  shop->goldTR->AddGoldCount(5, first);
  EXPECT_EQ(marker->transform()->position(), base + Vector3(0, 3.5f, 0));
  shop->set_IsStartMultGoldGame(true);  // already shown: moved, not made again
  EXPECT_EQ(shop->multMarker(), marker);
  Ref<GameObject> ref(marker);
  shop->set_IsStartMultGoldGame(false);
  EXPECT_EQ(shop->multMarker(), nullptr);
  StepFrames(1);
  EXPECT_FALSE(ref);
}

// The worker's "gold" contact serves both stacks of an object that carries both, the shop's
// first; objects with other tags are left alone.
TEST_F(GoldStackTest, AGoldContactServesTheShopStackAndThenTheStartPile) {
  GameObject* go = GameObject::Create("bothStacks");
  go->SetActive(false);
  GameObject* anchor = GameObject::Create("pile", go->transform());
  auto* stack = go->AddComponent<GoldTrigger>();
  stack->goldPos.emplace_back(anchor);
  auto* start = go->AddComponent<DefaultGoldStack>();
  auto* volume = go->AddComponent<BoxCollider>();
  go->SetActive(true);
  StepFrames(1);  // the start pile lays 4 pieces on the shared anchor
  stack->AddGoldCount(5, anchor);
  ASSERT_EQ(anchor->transform()->childCount(), 5);
  GameObject* last = anchor->transform()->GetChild(4)->gameObject();

  auto* dispatch = GameObject::Create("worker")->AddComponent<playerTrigger>();
  StepPhysics(3);  // both timers have run
  go->set_tag("stock");
  dispatch->OnTriggerStay(*volume);
  EXPECT_EQ(anchor->transform()->childCount(), 5);
  go->set_tag("gold");
  dispatch->OnTriggerStay(*volume);
  // One piece each: the shop's stack took the top piece (its own), the start pile the next.
  EXPECT_EQ(anchor->transform()->childCount(), 3);
  EXPECT_EQ(last->transform()->parent(), nullptr);
  EXPECT_EQ(player->GoldPoint, stack->oneStackPrice + start->pricePerPiece());
}

}  // namespace
}  // namespace fg::testing
