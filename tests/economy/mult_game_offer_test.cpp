// The registry's multiplier-game offers: one stand at a time, only a stand whose gold stack holds
// some gold and is not full, and the next one a full interval after the last game ended.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"

namespace fg::testing {
namespace {

class MultGameOfferTest : public EconomyTest {
 protected:
  void AddPieces(ShopBuilding* stand, int perPile) {
    for (const Ref<GameObject>& pile : stand->goldPosOBJ)
      for (int i = 0; i < perPile; ++i) stand->goldTR->AddGoldCount(stand->itemPrice, pile.get());
  }
};

TEST_F(MultGameOfferTest, OnlyTheTicketBoothIsNeverOffered) {
  ShopBuilding* ticket = MakeStand(buildingType::ticket);
  AddPieces(ticket, 2);
  StepFrames(120);
  EXPECT_TRUE(registry->isAllShopLineMax());
  EXPECT_FALSE(registry->multGameShop);
  EXPECT_FALSE(ticket->IsStartMultGoldGame());
}

TEST_F(MultGameOfferTest, TheOfferWaitsForAStandWithSomeGoldAndIsTheOnlyOneUntilItEnds) {
  ShopBuilding* coffee = MakeStand(buildingType::coffee, 1, {0, 0, 0});
  ShopBuilding* bear = MakeStand(buildingType::bear, 1, {60, 0, 0});
  const float interval = registry->multGameCD.mMax;
  EXPECT_GE(interval, 180.0f);
  EXPECT_LT(interval, 300.0f);
  AddPieces(coffee, 25);  // full: no offer there
  StepFrames(60);
  EXPECT_FALSE(registry->multGameShop);
  EXPECT_TRUE(registry->multGameCD.IsColdDown());  // stays run out, asking every frame

  AddPieces(bear, 1);
  StepFrames(1);
  EXPECT_EQ(registry->multGameShop.get(), bear);
  EXPECT_TRUE(bear->IsStartMultGoldGame());
  EXPECT_FALSE(coffee->IsStartMultGoldGame());

  // Open and unplayed: no second offer, and the interval does not run.
  StepFrames(60 * 400);
  EXPECT_EQ(registry->multGameCD.mLeft, 0.0f);
  EXPECT_FALSE(coffee->IsStartMultGoldGame());

  // The game ends: the next offer comes one interval later.
  bear->set_IsStartMultGoldGame(false);
  StepFrames(static_cast<int>((interval - 1.0f) * 60.0f));
  EXPECT_FALSE(bear->IsStartMultGoldGame());
  StepFrames(120);
  EXPECT_TRUE(bear->IsStartMultGoldGame());
  EXPECT_EQ(registry->multGameCD.mMax, interval);  // drawn once
}

}  // namespace
}  // namespace fg::testing
