// Shops: delivery up to the capacity, selling from several queues, the money piles in turn,
// service that stands still without stock, impatient visitors, and bad tuning or scene data.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"

namespace fg::testing {
namespace {

class ShopTest : public EconomyTest {
 protected:
  // Visitors queued at the shop, standing at their places.
  std::vector<NpcAI*> Queue(ShopBuilding* shop, int n) {
    std::vector<NpcAI*> visitors;
    for (int i = 0; i < n; ++i) {
      NpcAI* v = MakeVisitor({0, 0, -20});
      shop->AddToLine(v);
      visitors.push_back(v);
    }
    for (NpcAI* v : visitors) WalkUntilStill({v});
    return visitors;
  }
  static std::string State(NpcAI* v) { return v->animator()->GetCurrentAnimatorStateInfo(0).name; }
  // Delivers from the worker's stack every physics step for `steps` steps.
  void StandOnPad(ShopBuilding* shop, int steps) {
    auto* pad = shop->GetComponentInChildren<ShopBuildingTrigger>();
    for (int i = 0; i < steps; ++i) {
      pad->TriggerObject();
      StepPhysics(1);
    }
  }
};

TEST_F(ShopTest, DeliveryStopsAtTheCapacityCountingGoodsInFlightAndResumesAfterALevelUp) {
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  playerWorker* worker = MakeWorker();
  ItemLine* carried = worker->GetItemLine(buildingType::coffee);
  worker->AddItem(buildingType::coffee, 6);
  shop->set_itemCount(8);
  EXPECT_EQ(shop->getMaxCount(), 10);
  StandOnPad(shop, 200);
  EXPECT_EQ(shop->itemCount(), 10);
  EXPECT_EQ(carried->itemList.size(), 4u);  // never more than the two that fitted
  EXPECT_EQ(shop->countText->text(), "10/10");

  shop->LevelUP();
  EXPECT_EQ(shop->getMaxCount(), 12);
  EXPECT_EQ(GameDataSave::GetInt("coffeelevel"), 2);
  StandOnPad(shop, 200);
  EXPECT_EQ(shop->itemCount(), 12);
  EXPECT_EQ(carried->itemList.size(), 2u);
  EXPECT_EQ(GameDataSave::GetInt("coffeeitemCount"), 12);  // the stock is saved
}

TEST_F(ShopTest, AnAbsurdSavedLevelGivesTheLargestCapacityAndTheStandStillRestocks) {
  GameDataConfig::instance->shopDataDic[buildingType::coffee]->MaxLevel = 0;  // no level cap
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  playerWorker* worker = MakeWorker();
  worker->AddItem(buildingType::coffee, 3);
  shop->set_level(INT32_MAX);
  shop->set_itemCount(INT32_MAX - 2);
  EXPECT_EQ(shop->getMaxCount(), INT32_MAX);
  StandOnPad(shop, 200);
  EXPECT_EQ(shop->itemCount(), INT32_MAX);
  EXPECT_EQ(shop->countText->text(), "2147483647/2147483647");
  shop->LevelUP();  // without a cap it still cannot go past the 32-bit limit
  EXPECT_EQ(shop->level(), INT32_MAX);
}

TEST_F(ShopTest, TwoQueuesFinishingTogetherWithOneItemLeftBothSell) {
  ShopBuilding* shop = MakeStand(buildingType::coffee, 2);
  const std::vector<NpcAI*> visitors = Queue(shop, 2);
  // The shortest queue, the earlier one on a tie.
  EXPECT_EQ(visitors[0]->line.get(), shop->npcLineList[0].get());
  EXPECT_EQ(visitors[1]->line.get(), shop->npcLineList[1].get());
  EXPECT_EQ(shop->GetLineMinNum(), 1);
  shop->set_itemCount(1);
  // Both service timers at the same point: they run out on the same frame.
  for (const Ref<NPCLine>& line : shop->npcLineList) line->sellCD.mLeft = 0.0f;
  for (int i = 0; i < 300 && shop->servedCount < 2; ++i) StepFrames(1);
  EXPECT_EQ(shop->servedCount, 2);
  EXPECT_EQ(shop->itemCount(), 0);
  EXPECT_EQ(shop->countText->color(), Color::red());
  StepPhysics(120);  // the money lands
  EXPECT_EQ(shop->goldTR->gold, 2 * shop->itemPrice);
}

// The ring over the stand drains while the first visitor is served and is hidden between
// visitors; it sits on the overlay's "LoadingUI" node.
TEST_F(ShopTest, TheServiceRingDrainsDuringAServiceAndHidesBetween) {
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  Image* ring = shop->loadingIMG.get();
  ASSERT_NE(ring, nullptr);
  GameObject* holder = ring->transform()->parent()->gameObject();
  EXPECT_EQ(holder->transform()->parent()->gameObject()->name(), "LoadingUI");
  shop->set_itemCount(5);
  StepFrames(2);
  EXPECT_FALSE(holder->activeFlag());  // nobody served yet
  Queue(shop, 2);
  std::vector<float> fills;
  for (int i = 0; i < 300 && shop->servedCount < 1; ++i) {
    StepFrames(1);
    if (holder->activeFlag()) fills.push_back(ring->fillAmount());
  }
  ASSERT_EQ(shop->servedCount, 1);
  ASSERT_GT(fills.size(), 10u);
  EXPECT_LT(fills.back(), fills.front());
  EXPECT_GT(fills.front(), 0.9f);
  // The next visitor steps up 1.5 s later: meanwhile the ring is hidden.
  bool hidden = false;
  for (int i = 0; i < 300 && shop->servedCount < 2; ++i) {
    StepFrames(1);
    hidden = hidden || !holder->activeFlag();
  }
  EXPECT_TRUE(hidden);
  EXPECT_EQ(shop->servedCount, 2);
}

TEST_F(ShopTest, SalesFillThePilesInTurn) {
  ShopBuilding* shop = MakeStand(buildingType::bear);
  GameObject* from = GameObject::Create("hand");
  from->transform()->set_position({0, 5, -20});
  std::vector<int32_t> order;
  for (int i = 0; i < 5; ++i) {
    order.push_back(shop->nextGoldPos());
    shop->FlyMoney(from);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 0, 1}));
  StepPhysics(120);
  std::vector<int32_t> piles;
  for (const Ref<GameObject>& a : shop->goldPosOBJ) piles.push_back(a->transform()->childCount());
  EXPECT_EQ(piles, (std::vector<int32_t>{2, 2, 1}));
  EXPECT_EQ(shop->goldTR->gold, 5 * shop->itemPrice);
}

// The other queue sells the last item while this one is half way through its service: its
// timer stands still, partly run, until the next delivery.
TEST_F(ShopTest, WithoutStockTheServiceStandsStillPartlyRunAndResumesAtTheNextDelivery) {
  ShopBuilding* shop = MakeStand(buildingType::baloon, 2);
  Queue(shop, 2);
  shop->set_itemCount(1);
  NPCLine* ahead = shop->npcLineList[0].get();
  NPCLine* behind = shop->npcLineList[1].get();
  ahead->sellCD.mLeft = ahead->sellCD.mMax / 2;
  behind->sellCD.mLeft = 0.0f;
  for (int i = 0; i < 300 && shop->servedCount < 1; ++i) StepFrames(1);
  ASSERT_EQ(shop->servedCount, 1);
  EXPECT_EQ(shop->itemCount(), 0);
  const float frozen = behind->sellCD.mLeft;
  EXPECT_GT(frozen, 0.0f);
  EXPECT_LT(frozen, behind->sellCD.mMax);
  StepFrames(180);
  EXPECT_EQ(behind->sellCD.mLeft, frozen);
  EXPECT_EQ(shop->servedCount, 1);

  shop->AddItem(nullptr);
  EXPECT_EQ(shop->itemWaitTime, 0.0f);
  int frames = 0;
  for (; frames < 300 && shop->servedCount < 2; ++frames) StepFrames(1);
  EXPECT_EQ(shop->servedCount, 2);
  // Only the rest of the service was left.
  EXPECT_LE(frames * (1.0f / 60.0f), behind->sellCD.mMax - frozen + 0.05f);
}

TEST_F(ShopTest, VisitorsBehindTheFirstGrowImpatientAfter8SecondsAndAngryAfter23) {
  ShopBuilding* shop = MakeStand(buildingType::coffee);
  ShopBuilding* lone = MakeStand(buildingType::bear, 1, {100, 0, 0});
  const std::vector<NpcAI*> visitors = Queue(shop, 4);
  NpcAI* alone = MakeVisitor({100, 0, -20});
  lone->AddToLine(alone);
  WalkUntilStill({alone});
  auto moods = [&](const std::string& state) {
    int n = 0;
    for (NpcAI* v : visitors) n += State(v) == state;
    return n;
  };
  shop->itemWaitTime = 0.0f;
  lone->itemWaitTime = 0.0f;
  StepFrames(static_cast<int>(7.9f * 60));
  EXPECT_EQ(moods("emo3"), 0);
  StepFrames(static_cast<int>(5.5f * 60));
  EXPECT_GE(moods("emo3"), 1);
  EXPECT_NE(State(visitors[0]), "emo3");  // the first is being served, not kept waiting
  EXPECT_EQ(moods("emo2"), 0);
  StepFrames(static_cast<int>(16.0f * 60));
  EXPECT_GE(moods("emo2"), 1);
  EXPECT_NE(State(visitors[0]), "emo2");
  EXPECT_NE(State(alone).rfind("emo", 0), 0u);  // a queue of one shows nothing
}

TEST_F(ShopTest, BadTuningAndMissingAnchorsAreNamedInTheLogAndThePlayGoesOn) {
  auto row =
      std::make_shared<shopGameData>(*GameDataConfig::instance->shopDataDic[buildingType::bear]);
  row->buyTime = 0.0f;
  row->itemCountMax = -3;
  row->goldStackCount = -1;
  GameDataConfig::instance->shopDataDic[buildingType::bear] = row;
  LogCapture log;
  GameObject* go = GameObject::Create("bareStand", registry->transform());
  go->SetActive(false);
  auto* bare = go->AddComponent<ShopBuilding>();
  bare->bType = buildingType::bear;
  bare->itemPrice = 0;
  go->SetActive(true);
  StepFrames(1);
  std::string all;
  for (const LogLine& line : log.lines()) all += line.text + "\n";
  for (const char* field :
       {"bareStand", "buyTime", "itemCountMax", "itemPrice", "goldPosOBJ", "paiduiOBJ"})
    EXPECT_NE(all.find(field), std::string::npos) << field << " not named in:\n" << all;
  // A sale without piles loses its money and nothing else.
  NpcAI* v = MakeVisitor({0, 0, -20});
  bare->SellItem(v);
  StepFrames(60);
  EXPECT_EQ(bare->servedCount, 1);
  EXPECT_EQ(bare->goldTR.get(), nullptr);
}

}  // namespace
}  // namespace fg::testing
