// The grown park played through the pointer on a save that starts with money: open the stands,
// the warehouse and both rides, level up a stand and the warehouse, watch visitors ride the
// carousel and the Ferris wheel, play the prize wheel through its button and collect the
// multiplied stack; a second run on the same save keeps the levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fairground.h"
#include "support/save_file.h"
#include "support/saved_park_scene.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

struct RidesPark : SavedParkScene {
  explicit RidesPark(const std::string& save) : SavedParkScene(save) { player.Frames(30); }
  template <typename T>
  T* Find() {
    T* found = nullptr;
    runtime.ForEachObject([&](GameObject& go) {
      if (!found)
        if (T* c = go.GetComponent<T>()) found = c;
    });
    return found;
  }
  HeadlessPlayer player{runtime};
};

TEST(RidesAndLevelsEndToEnd, VisitorsRideLevelsStayAndTheWheelMultipliesTheStack) {
  TempDir dir;
  const std::string save = dir.File("save.db");
  {
    auto seed = OpenOrFail(save);
    ASSERT_TRUE(seed);
    seed->SetInt("GoldPoint", 20000);
  }
  {
    RandomHelper::SetSeed(5);
    RidesPark park(save);
    HeadlessPlayer& p = park.player;
    ASSERT_TRUE(p.CollectStartMoney());
    for (buildingType kind :
         {buildingType::cangKu, buildingType::coffee, buildingType::bear, buildingType::baloon})
      ASSERT_TRUE(p.OpenBuilding(kind)) << ToString(kind);
    // The third stand with the warehouse: the level-up pads show, and the rides can open.
    ASSERT_NE(p.LevelUpPad(buildingType::coffee), nullptr);
    ASSERT_NE(p.LevelUpPad(buildingType::cangKu), nullptr);
    ASSERT_TRUE(p.OpenBuilding(buildingType::muma));
    ASSERT_TRUE(p.OpenBuilding(buildingType::motianlun));

    const int32_t before = p.Money();
    ASSERT_TRUE(p.LevelUp(buildingType::coffee));
    ASSERT_TRUE(p.LevelUp(buildingType::cangKu));
    EXPECT_EQ(p.Building(buildingType::coffee)->level(), 2);
    EXPECT_EQ(p.Building(buildingType::cangKu)->level(), 2);
    p.Seconds(1.0f);
    EXPECT_EQ(p.Money(), before - 150 - 250);  // the two level-1 prices of the tuning

    // Coffee to sell: the stand earns, and the wheel is offered on it once it has gold.
    ShopBuilding* coffee = p.Shop(buildingType::coffee);
    ASSERT_TRUE(p.FetchGoods(buildingType::coffee, 2));
    ASSERT_TRUE(p.Deliver(buildingType::coffee));

    // A few minutes of the park: visitors ride both rides.
    auto* carousel = park.Find<MumaPlay>();
    auto* wheel = park.Find<motianlunPlay>();
    ASSERT_TRUE(carousel && wheel);
    int32_t carouselRiders = 0, wheelRiders = 0;
    for (int s = 0; s < 240 && (carouselRiders == 0 || wheelRiders == 0 || coffee->itemCount() > 0);
         ++s) {
      p.Seconds(1.0f);
      carouselRiders = std::max(carouselRiders, carousel->Riders());
      wheelRiders = std::max(wheelRiders, wheel->Riders());
    }
    EXPECT_GT(carouselRiders, 0);
    EXPECT_GT(wheelRiders, 0);
    EXPECT_GT(p.Shop(buildingType::muma)->goldTR->getGoldStackNum(), 0);  // rides pay too

    // The stand is out of coffee: its stack no longer grows, and the wheel is on offer there.
    ASSERT_EQ(coffee->itemCount(), 0);
    p.Seconds(2.0f);
    ASSERT_EQ(p.OfferedStand(), coffee);
    const int32_t pieces = coffee->goldTR->getGoldStackNum();
    ASSERT_GT(pieces, 0);
    ASSERT_TRUE(p.PlayPrizeWheel());
    const int32_t m = p.lastMultiplier();
    EXPECT_GE(m, 2);  // this seed stops on a paying segment
    EXPECT_EQ(coffee->goldTR->getGoldStackNum(), pieces * m);
    EXPECT_EQ(p.OfferedStand(), nullptr);

    const int32_t beforeCollect = p.Money();
    ASSERT_TRUE(p.CollectGold(buildingType::coffee));
    EXPECT_EQ(p.Money() - beforeCollect, pieces * m * coffee->goldTR->oneStackPrice);
  }
  {
    RidesPark park(save);
    EXPECT_EQ(park.player.Building(buildingType::coffee)->level(), 2);
    EXPECT_EQ(park.player.Building(buildingType::cangKu)->level(), 2);
    EXPECT_NE(park.player.LevelUpPad(buildingType::coffee), nullptr);
  }
}

}  // namespace
}  // namespace fg::testing
