// The core loop played through the pointer on a fresh save: collect the start money, open the
// warehouse and the coffee stand, fetch coffee at its stock box, deliver it to the stand, let
// visitors buy, collect the stand's gold stack and pay an unlock pad with the earnings; a second
// run on the same save starts with the money and the stand's stock.
#include <gtest/gtest.h>

#include <string>

#include "fairground.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

struct CoreLoopPark {
  CoreLoopPark() {
    Resources::InstallSceneLoader(runtime);
    EXPECT_TRUE(runtime.LoadSceneNow("SLGLoad"));
    player.Frames(30);  // built, and past the start-up freeze
  }
  ~CoreLoopPark() { EventDispacher::GetInstance().Clear(); }
  Runtime runtime;
  HeadlessPlayer player{runtime};
};

// Effects the sound manager's pool has played so far.
int64_t EffectPlays() {
  int64_t plays = 0;
  if (SoundClipManager* sounds = SoundClipManager::instance.get())
    for (const Ref<AudioSource>& source : sounds->playerList)
      if (source) plays += source->playCount();
  return plays;
}

TEST(CoreLoopEndToEnd, TheParkEarnsAndTheSaveKeepsMoneyAndStock) {
  TempDir dir;
  const std::string save = dir.File("save.db");
  int32_t money = 0, stock = 0;
  {
    ScopedSaveFile store(save);
    RandomHelper::SetSeed(11);
    CoreLoopPark park;
    HeadlessPlayer& p = park.player;
    EXPECT_EQ(p.Money(), 0);
    ASSERT_TRUE(p.CollectStartMoney());
    EXPECT_EQ(p.Money(), 300);

    ASSERT_TRUE(p.OpenBuilding(buildingType::cangKu));
    ASSERT_TRUE(p.OpenBuilding(buildingType::coffee));
    const int32_t afterPads = p.Money();
    EXPECT_LT(afterPads, 300);
    ShopBuilding* coffee = p.Shop(buildingType::coffee);
    ASSERT_NE(coffee, nullptr);

    // Level 1 of the warehouse: two coffees at a time, from a box its worker fills; each one
    // caught is heard.
    const int64_t playsBeforePickUp = EffectPlays();
    ASSERT_TRUE(p.FetchGoods(buildingType::coffee, 2));
    EXPECT_GE(EffectPlays(), playsBeforePickUp + 2);
    const int32_t served = coffee->servedCount;
    const int32_t before = coffee->itemCount();
    ASSERT_TRUE(p.Deliver(buildingType::coffee));
    p.Seconds(2.0f);
    EXPECT_EQ(p.Carried(buildingType::coffee), 0);
    // Both arrived (visitors may have bought some meanwhile).
    EXPECT_EQ(coffee->itemCount() + (coffee->servedCount - served), before + 2);

    // A few game minutes of visitors: the ticket booth and the stand sell, each sale heard.
    const int64_t playsBeforeSales = EffectPlays();
    p.Seconds(150.0f);
    EXPECT_GT(coffee->servedCount, served);
    EXPECT_GE(EffectPlays() - playsBeforeSales, coffee->servedCount - served);
    ASSERT_TRUE(coffee->goldTR);
    EXPECT_GT(coffee->goldTR->getGoldStackNum(), 0);
    ASSERT_TRUE(p.CollectGold(buildingType::coffee));
    EXPECT_GT(p.Money(), afterPads);
    ASSERT_TRUE(p.CollectGold(buildingType::ticket));

    // The earnings open the bear stand (its pad costs more than was left after the first two).
    const int32_t earned = p.Money();
    ASSERT_LT(afterPads, 200);
    ASSERT_GE(earned, 200);
    ASSERT_TRUE(p.OpenBuilding(buildingType::bear));
    EXPECT_NE(p.Shop(buildingType::bear), nullptr);
    EXPECT_LE(p.Money(), earned - 200);
    p.Seconds(1.0f);

    money = PlayerData::instance->GoldPoint;
    stock = coffee->itemCount();
  }
  {
    ScopedSaveFile store(save);
    CoreLoopPark park;
    EXPECT_EQ(park.player.Money(), money);
    ShopBuilding* coffee = park.player.Shop(buildingType::coffee);
    ASSERT_NE(coffee, nullptr);
    EXPECT_EQ(coffee->itemCount(), stock);
    EXPECT_NE(park.player.Shop(buildingType::bear), nullptr);
    EXPECT_EQ(park.player.StartMoney(), nullptr);  // the start money comes once
  }
}

}  // namespace
}  // namespace fg::testing
