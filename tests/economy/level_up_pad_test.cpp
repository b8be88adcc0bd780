// The level-up pad: its price table, the portions it takes, its quiet times and "Max".
#include <gtest/gtest.h>

#include <vector>

#include "economy/economy_fixture.h"

namespace fg::testing {
namespace {

// Drives the level-up pad of a coffee stand through frames: its price table, the portions it takes
// from the player's money, the pauses between payments and the top level. The fixture builds stand
// and pad from a tuning row, and its portion helper waits out the pad's timers before asking once,
// so the tests measure amounts without counting frames. Where the pauses themselves matter, the
// tests call the pad on each frame instead.
class LevelUpPadTest : public EconomyTest {
 protected:
  // A coffee stand with a pad (price label, collider) whose base price is `basePrice`.
  shopLevelUPTrigger* MakePad(int32_t basePrice, int32_t maxLevel = 10) {
    // A copy of the row goes into the table before the stand is built, so the shared row object
    // keeps its values and stand and pad start with these.
    auto row = std::make_shared<shopGameData>(
        *GameDataConfig::instance->shopDataDic[buildingType::coffee]);
    row->levelUPPrice = basePrice;
    row->MaxLevel = maxLevel;
    GameDataConfig::instance->shopDataDic[buildingType::coffee] = row;
    stand = MakeStand(buildingType::coffee);
    GameObject* go = GameObject::Create("levelUp", stand->transform());
    go->AddComponent<BoxCollider>()->set_isTrigger(true);
    label = GameObject::Create("price", go->transform())->AddComponent<TextMesh>();
    auto* pad = go->AddComponent<shopLevelUPTrigger>();
    pad->priceText = label;
    StepFrames(1);
    return pad;
  }
  // Steps until the pad would take a portion, asks it once, and returns what left the purse.
  int32_t Portion(shopLevelUPTrigger* pad) {
    // The pad takes nothing until both timers have run out. The limit of 200 frames, over 3 s,
    // outlasts the 2 s pause and keeps a timer that never ends from hanging the test.
    for (int i = 0; i < 200 && !(pad->levelUPCD.IsColdDown() && pad->moneyFlyCD.IsColdDown()); ++i)
      StepFrames(1);
    const int32_t before = player->GoldPoint;
    pad->FlyPriceMoney();
    return before - player->GoldPoint;
  }
  ShopBuilding* stand = nullptr;
  TextMesh* label = nullptr;
};

TEST(LevelUpPrices, GrowByAThirdInSinglePrecisionAndStopAtTheTenthLevel) {
  // Each price is 1.3 times the unrounded one before it, then rounded: 500 × 1.3^8 = 4078.65 gives
  // 4079. Levels past the tenth keep its price.
  const std::vector<int32_t> expected = {500,  650,  845,  1098, 1428, 1856,
                                         2413, 3137, 4079, 5302, 5302, 5302};
  for (int32_t level = 1; level <= 12; ++level)
    EXPECT_EQ(shopLevelUPTrigger::PriceFor(level, 500), expected[level - 1]) << "level " << level;
  EXPECT_EQ(shopLevelUPTrigger::PriceFor(0, 500), 500);
  EXPECT_EQ(shopLevelUPTrigger::levelRates().size(), 10u);
}

struct PortionCase {
  int32_t price;
  int32_t money;
  std::vector<int32_t> portions;  // taken one after the other
  bool levelsUp;                  // they cover the price, else the player has nothing left
};

class LevelUpPortions : public LevelUpPadTest, public ::testing::WithParamInterface<PortionCase> {};

TEST_P(LevelUpPortions, ArePartsOfThePriceNeverMoreThanThePlayerHas) {
  const PortionCase& c = GetParam();
  shopLevelUPTrigger* pad = MakePad(c.price);
  player->GoldPoint = c.money;
  EXPECT_EQ(label->text(), std::to_string(c.price));
  for (size_t i = 0; i < c.portions.size(); ++i)
    EXPECT_EQ(Portion(pad), c.portions[i]) << "portion " << i;
  // Read with no frame in between: the last portion is credited within the call that takes it.
  EXPECT_EQ(stand->level(), c.levelsUp ? 2 : 1);
  if (!c.levelsUp) {
    EXPECT_EQ(pad->payed(), c.money);
    EXPECT_EQ(Portion(pad), 0);
  }
}

// A portion is 15 % of the price, rounded down: six of 75 leave 50 for the last. For a price of 10
// that is 1.5, so 1 at a time. With 30 money the 75 is cut to 30.
INSTANTIATE_TEST_SUITE_P(
    Pads, LevelUpPortions,
    ::testing::Values(PortionCase{500, 1000, {75, 75, 75, 75, 75, 75, 50}, true},
                      PortionCase{10, 1000, std::vector<int32_t>(10, 1), true},
                      PortionCase{500, 30, {30}, false}),
    [](const ::testing::TestParamInfo<PortionCase>& info) {
      // Two cases share the price 500, so the money is needed to keep the test names unique.
      return "price" + std::to_string(info.param.price) + "_money" +
             std::to_string(info.param.money);
    });

TEST_F(LevelUpPadTest, TheLandedPriceLevelsUpAndAsksTheNextAfterTwoQuietSeconds) {
  shopLevelUPTrigger* pad = MakePad(500);
  player->GoldPoint = 5000;
  // Nothing in the first 2 s of the game.
  for (int i = 0; i < 100; ++i) {
    pad->FlyPriceMoney();
    StepFrames(1);
  }
  EXPECT_EQ(player->GoldPoint, 5000);
  int32_t paid = 0;
  while (stand->level() == 1 && paid < 500) paid += Portion(pad);
  EXPECT_EQ(paid, 500);
  EXPECT_EQ(stand->level(), 2);
  EXPECT_EQ(stand->saveData()->level, 2);
  EXPECT_EQ(pad->Price, 650);
  EXPECT_EQ(label->text(), "650");
  EXPECT_EQ(pad->payed(), 0);
  // 2 s without payments after the level-up.
  for (int i = 0; i < 110; ++i) {
    pad->FlyPriceMoney();
    StepFrames(1);
  }
  // Only the first price has left the purse: 110 frames stay just under the 2 s.
  EXPECT_EQ(player->GoldPoint, 4500);
  EXPECT_EQ(Portion(pad), 97);  // 15 % of 650
}

TEST_F(LevelUpPadTest, TheTopLevelShowsMaxAndSwitchesThePadOffForGood) {
  shopLevelUPTrigger* pad = MakePad(100, 2);
  player->GoldPoint = 1000;
  while (stand->level() == 1 && player->GoldPoint > 0) Portion(pad);
  EXPECT_EQ(stand->level(), 2);
  EXPECT_TRUE(pad->isMaxed());
  EXPECT_EQ(label->text(), "Max");
  EXPECT_FALSE(pad->GetComponent<Collider>()->enabled());
  // Longer than the 2 s pause, so the zero portion below comes from the top level and not from a
  // running timer.
  StepFrames(200);
  EXPECT_EQ(Portion(pad), 0);
  // Paid in directly, past the timers and the purse, and still without effect.
  pad->PayMonney(100);
  EXPECT_EQ(stand->level(), 2);

  // Built again at its top level, the pad starts as "Max".
  GameObject* again = GameObject::Create("levelUp2", stand->transform());
  again->AddComponent<BoxCollider>();
  auto* second = again->AddComponent<shopLevelUPTrigger>();
  second->priceText = GameObject::Create("price", again->transform())->AddComponent<TextMesh>();
  StepFrames(1);
  EXPECT_EQ(second->priceText->text(), "Max");
  EXPECT_FALSE(again->GetComponent<Collider>()->enabled());
}

TEST_F(LevelUpPadTest, APadWithoutABuildingRemovesItself) {
  GameObject* go = GameObject::Create("strayPad");
  go->AddComponent<shopLevelUPTrigger>();
  StepFrames(2);
  // Only the component goes; its object stays and can still be asked.
  EXPECT_EQ(go->GetComponent<shopLevelUPTrigger>(), nullptr);
}

}  // namespace
}  // namespace fg::testing
