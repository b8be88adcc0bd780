// The warehouse: carrying limits by level, the worker's choice of box, his empty trip when every
// box is full, and a stock box counting goods still in flight against the limit.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"

namespace fg::testing {
namespace {

class WarehouseTest : public EconomyTest {
 protected:
  WarehouseTest() {
    house = GameObject::Create("warehouse", registry->transform());
    house->SetActive(false);
    cangku = house->AddComponent<CangkuBuilding>();
    cangku->bType = buildingType::cangKu;
    GameObject* make = GameObject::Create("createPos", house->transform());
    make->transform()->set_position({-30, 0, 0});
    workerObj = GameObject::Create("worker", house->transform());
    GameObject* hand = GameObject::Create("hand", workerObj->transform());
    ai = workerObj->AddComponent<NPCItemCreateAI>();
    ai->CreateItemPos = make;
    ai->handPos = hand;
    const buildingType kinds[] = {buildingType::coffee, buildingType::bear, buildingType::baloon};
    for (int i = 0; i < 3; ++i) {
      GameObject* box = GameObject::Create("box", house->transform());
      box->transform()->set_position({10.0f * i, 0, -10});
      auto* stock = box->AddComponent<ItemStockTrigger>();
      stock->type = kinds[i];
      stock->boxPos = GameObject::Create("pile", box->transform());
      stock->itemCreatePos = GameObject::Create("fill", box->transform());
      stock->itemCreatePos->transform()->set_position({10.0f * i, 0, -6});
      boxes.push_back(stock);
      ai->ItemBoxList.emplace_back(stock);
    }
  }
  void Open() {
    house->SetActive(true);
    StepFrames(1);
  }
  ItemLine* Pile(int i) { return boxes[i]->items.get(); }

  GameObject* house;
  GameObject* workerObj;
  CangkuBuilding* cangku;
  NPCItemCreateAI* ai;
  std::vector<ItemStockTrigger*> boxes;
};

TEST_F(WarehouseTest, CarryingLimitsGrowWithTheLevel) {
  Open();
  struct Case {
    int32_t level, coffee, bear, balloon;
  };
  // A saved level near the 32-bit limit gives the largest limits, never a negative one.
  for (Case k : {Case{1, 2, 6, 1}, Case{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
                 Case{INT32_MAX / 3, INT32_MAX / 3 + 1, INT32_MAX, INT32_MAX / 3},
                 Case{3, 4, 12, 3}}) {
    cangku->set_level(k.level);
    EXPECT_EQ(cangku->GetItemGainMax(buildingType::coffee), k.coffee);
    EXPECT_EQ(cangku->GetItemGainMax(buildingType::bear), k.bear);
    EXPECT_EQ(cangku->GetItemGainMax(buildingType::baloon), k.balloon);
    EXPECT_EQ(cangku->GetItemGainMax(buildingType::ticket), 0);
  }
  // The level is saved with the warehouse's record.
  EXPECT_EQ(GameDataSave::GetInt("cangKulevel"), 3);
}

TEST_F(WarehouseTest, EmptyBoxesAreRefilledFirst) {
  Open();
  Pile(1)->AddCount(5);  // coffee 0 of 8, bear 5 of 20, balloon 0 of 5
  Pile(2)->AddCount(5);
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    RandomHelper::SetSeed(seed);
    ai->state = CreateAIState::moveToCreatePos;
    ai->move.RestartPos(workerObj->transform()->position(), workerObj->transform()->position());
    StepFrames(1);
    ASSERT_EQ(ai->state, CreateAIState::moveToBoxPos);
    EXPECT_EQ(ai->targetBox.get(), boxes[0]) << "seed " << seed;
    ai->handLine()->itemList.clear();
  }
}

TEST_F(WarehouseTest, WithEveryBoxFullTheWorkerWalksBackEmptyHanded) {
  Open();
  // One trip to the bear box, then everything is full.
  Pile(0)->AddCount(8);
  Pile(2)->AddCount(5);
  Pile(1)->AddCount(17);
  for (int i = 0; i < 2000 && Pile(1)->itemList.size() < 20; ++i) StepFrames(1);
  ASSERT_EQ(Pile(1)->itemList.size(), 20u);  // three bears chosen at 17 of 20
  ASSERT_EQ(ai->targetBox.get(), boxes[1]);
  for (int i = 0; i < 2000 && ai->state != CreateAIState::moveToCreatePos; ++i) StepFrames(1);
  for (int i = 0; i < 2000 && ai->state == CreateAIState::moveToCreatePos; ++i) StepFrames(1);
  // At the production point nothing could be chosen: he heads back to the bear box, carrying
  // nothing, and waits there.
  EXPECT_EQ(ai->state, CreateAIState::moveToBoxPos);
  EXPECT_TRUE(ai->handLine()->itemList.empty());
  EXPECT_EQ(ai->targetBox.get(), boxes[1]);
  for (int i = 0; i < 2000 && ai->state == CreateAIState::moveToBoxPos; ++i) StepFrames(1);
  for (int i = 0; i < 60 && ai->state == CreateAIState::checkItemFly; ++i) StepFrames(1);
  EXPECT_EQ(ai->state, CreateAIState::waiting);
  EXPECT_EQ(Pile(1)->itemList.size(), 20u);
}

TEST_F(WarehouseTest, GoodsInFlightCountAgainstTheCarryingLimit) {
  Open();
  ai->set_enabled(false);
  playerWorker* worker = MakeWorker({0, 0, -40});
  Pile(0)->AddCount(5);
  // Level 1: two coffees. Standing on the box every physics step hands out one per 0.3 s.
  int handed = 0;
  for (int i = 0; i < 200; ++i) {
    const size_t before = Pile(0)->itemList.size();
    boxes[0]->TriggerObject();
    handed += static_cast<int>(before - Pile(0)->itemList.size());
    StepPhysics(1);
    if (i == 20) {
      EXPECT_EQ(worker->GetItemLine(buildingType::coffee)->itemList.size(), 0u);
    }
  }
  EXPECT_EQ(handed, 2);
  EXPECT_EQ(worker->GetItemLine(buildingType::coffee)->itemList.size(), 2u);
  EXPECT_EQ(Pile(0)->itemList.size(), 3u);
}

}  // namespace
}  // namespace fg::testing
