// The building registry: registration, the level-up stage and the buildings' saved level.
#include <gtest/gtest.h>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

// Records what the registry asks of its level-up pad.
class RecordingShop : public ShopBuilding {
 public:
  // One entry per call, in call order: true for reveal, false for hide. The override does not call
  // the base, so a test can check the order and number of requests without a pad.
  std::vector<bool> padCalls;
  void SetLevelUPTriggerVisible(bool visActive) override { padCalls.push_back(visActive); }
};

class RecordingWarehouse : public CangkuBuilding {
 public:
  std::vector<bool> padCalls;
  void SetLevelUPTriggerVisible(bool visActive) override { padCalls.push_back(visActive); }
};

class BuildingManagerTest : public ParkTest {
 protected:
  BuildingManagerTest() {
    MakeConfig();
    registry = GameObject::Create("Level")->AddComponent<BuildingManager>();
  }
  RecordingShop* AddShop(buildingType kind) {
    auto* shop = GameObject::Create("Shop")->AddComponent<RecordingShop>();
    // Set before the frame runs, so the shop's first frame already sees its kind.
    shop->bType = kind;
    StepFrames(1);
    return shop;
  }
  BuildingManager* registry;
};

TEST_F(BuildingManagerTest, TheThirdShopWithTheWarehouseRevealsEveryLevelUpPadOnce) {
  auto* warehouse = GameObject::Create("Warehouse")->AddComponent<RecordingWarehouse>();
  warehouse->bType = buildingType::cangKu;
  EXPECT_EQ(registry->cangku.get(), warehouse);  // registered when created
  RecordingShop* ticket = AddShop(buildingType::ticket);
  RecordingShop* coffee = AddShop(buildingType::coffee);
  RecordingShop* bear = AddShop(buildingType::bear);
  EXPECT_EQ(registry->ticketShop.get(), ticket);
  // Three shops were added, but the booth is kept in ticketShop, so only coffee and bear are
  // listed.
  EXPECT_EQ(registry->shopList.size(), 2u);
  EXPECT_FALSE(registry->IsShopLevel2());
  EXPECT_EQ(coffee->padCalls, std::vector<bool>{false});  // each hides its own pad
  EXPECT_EQ(bear->padCalls, std::vector<bool>{false});
  EXPECT_EQ(warehouse->padCalls, std::vector<bool>{false});

  // The third listed shop completes the stage. It is revealed without being hidden first, so its
  // record is a single true, while the earlier buildings go from false to true.
  RecordingShop* balloon = AddShop(buildingType::baloon);
  EXPECT_TRUE(registry->IsShopLevel2());
  EXPECT_EQ(coffee->padCalls, (std::vector<bool>{false, true}));
  EXPECT_EQ(bear->padCalls, (std::vector<bool>{false, true}));
  EXPECT_EQ(balloon->padCalls, std::vector<bool>{true});
  EXPECT_EQ(warehouse->padCalls, (std::vector<bool>{false, true}));
  EXPECT_FALSE(registry->IsNeedCheckShopLevelup);

  RecordingShop* carousel = AddShop(buildingType::muma);
  EXPECT_TRUE(carousel->padCalls.empty());  // neither hidden nor revealed again
  EXPECT_EQ(coffee->padCalls.size(), 2u);
  EXPECT_EQ(registry->GetShop(buildingType::bear), bear);
  // The booth yields null here although ticketShop holds it, as does a kind that was never added.
  EXPECT_EQ(registry->GetShop(buildingType::ticket), nullptr);
  EXPECT_EQ(registry->GetShop(buildingType::motianlun), nullptr);
}

TEST_F(BuildingManagerTest, ShopsWithoutTheWarehouseAreNoLevelUpStage) {
  // Four listed shops are more than the three needed, so only the missing warehouse holds the
  // stage back, and the check stays pending.
  for (buildingType kind :
       {buildingType::coffee, buildingType::bear, buildingType::baloon, buildingType::muma})
    AddShop(kind);
  EXPECT_FALSE(registry->IsShopLevel2());
  EXPECT_TRUE(registry->IsNeedCheckShopLevelup);
}

TEST_F(BuildingManagerTest, LevelsAreSavedPerKindAndTheTicketBoothStaysAtOne) {
  auto* ticket = GameObject::Create("Ticket")->AddComponent<GameBuilding>();
  ticket->bType = buildingType::ticket;
  // The booth has no save record, so the 4 written below is dropped and its level still reads 1.
  EXPECT_EQ(ticket->saveData(), nullptr);
  ticket->set_level(4);
  EXPECT_EQ(ticket->level(), 1);

  auto* coffee = GameObject::Create("Coffee")->AddComponent<GameBuilding>();
  coffee->bType = buildingType::coffee;
  coffee->LevelUP();
  EXPECT_EQ(coffee->level(), 2);
  EXPECT_EQ(GameDataSave::GetInt("coffeelevel"), 2);
  EXPECT_FALSE(coffee->IsLevelMaxed());  // no tuning looked up yet
  auto row = std::make_shared<shopGameData>();
  row->MaxLevel = 2;
  // The building shares this row, so the later change of MaxLevel reaches it without a new
  // assignment: level 2 is maxed against 2, but not against 0.
  coffee->data = row;
  EXPECT_TRUE(coffee->IsLevelMaxed());
  row->MaxLevel = 0;  // no maximum
  EXPECT_FALSE(coffee->IsLevelMaxed());
  EXPECT_FALSE(coffee->IsPlayShop());
  coffee->bType = buildingType::motianlun;
  EXPECT_TRUE(coffee->IsPlayShop());
}

}  // namespace
}  // namespace fg::testing
