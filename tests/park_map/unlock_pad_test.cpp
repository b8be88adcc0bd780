// Unlock pads: placement at the edge of the open park, payment steps, opening once.
#include <gtest/gtest.h>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

using UnlockPadTest = ParkTest;

// Where the pad's connection point for `side` is, in the world.
Vector3 ConnectPoint(UnlockFloorTrigger& pad, const char* side) {
  return pad.connectPos->transform()->Find(side)->position();
}

TEST_F(UnlockPadTest, PadsSitOnTheEdgeOfTheFirstOpenSide) {
  Build({
      " R ",
      ".C.",
      " S ",
  });
  UnlockFloorTrigger* coffee = PadOf(1, 1);
  UnlockFloorTrigger* bear = PadOf(1, 2);
  ASSERT_NE(coffee, nullptr);
  ASSERT_NE(bear, nullptr);
  EXPECT_EQ(coffee->type, unlockFloorType::single);
  Settle();
  // Open below, left and right: down is tried first.
  EXPECT_EQ(coffee->GetOpenDir(), Dir4::down);
  EXPECT_TRUE(coffee->gameObject()->activeFlag());
  EXPECT_EQ(ConnectPoint(*coffee, "down"), Vector3(50, 0, 25));
  EXPECT_EQ(coffee->gameObject()->name(), " x: 1 _ y:1");
  EXPECT_EQ(coffee->destText->text(), "Unlock Area");
  EXPECT_EQ(coffee->priceText->text(), "500");
  // Nothing open around the bear stand yet: its pad hides.
  EXPECT_EQ(bear->GetOpenDir(), Dir4::none);
  EXPECT_FALSE(bear->gameObject()->activeFlag());
}

TEST_F(UnlockPadTest, PadsMoveWhenAnEarlierSideOpensAndAppearWhenOneDoes) {
  Build({
      "R. ",
      "CS.",
  });
  Settle();
  UnlockFloorTrigger* bear = PadOf(0, 1);
  UnlockFloorTrigger* coffee = PadOf(0, 0);
  EXPECT_EQ(bear->GetOpenDir(), Dir4::right);
  EXPECT_EQ(ConnectPoint(*bear, "right"), Vector3(25, 0, 50));
  GameObject* pivot = bear->root.get();
  ASSERT_NE(pivot, nullptr);

  coffee->PayMonney(coffee->Price);
  StepFrames(3);  // the pads are re-placed 0.03 s after an opening
  EXPECT_EQ(bear->GetOpenDir(), Dir4::down);
  EXPECT_EQ(ConnectPoint(*bear, "down"), Vector3(0, 0, 25));
  // The same pivot carries the pad; the opened pad went with its own.
  EXPECT_EQ(bear->root.get(), pivot);
  EXPECT_EQ(bear->transform()->parent(), pivot->transform());
  EXPECT_EQ(CountPadPivots(), 1);
}

TEST_F(UnlockPadTest, AHiddenPadShakesWhenItAppears) {
  Build({
      "R",
      "C",
      "S",
  });
  Settle();
  UnlockFloorTrigger* bear = PadOf(0, 2);
  EXPECT_FALSE(bear->gameObject()->activeFlag());
  EXPECT_FALSE(Tweens::current().IsTweening(PadOf(0, 1)->transform()));  // shown from the start
  PadOf(0, 1)->PayMonney(500);
  StepFrames(3);
  EXPECT_TRUE(bear->gameObject()->activeFlag());
  EXPECT_TRUE(Tweens::current().IsTweening(bear->transform()));
}

TEST_F(UnlockPadTest, RidePadsWaitForTheLevelUpStage) {
  Build({
      "M..",
      "SCR",
  });
  Settle();
  UnlockFloorTrigger* carousel = PadOf(0, 1);
  EXPECT_EQ(carousel->GetOpenDir(), Dir4::down);
  EXPECT_FALSE(carousel->gameObject()->activeFlag());

  // Three shops and the warehouse make the stage.
  GameObject* shops = GameObject::Create("Shops");
  for (buildingType kind : {buildingType::coffee, buildingType::bear, buildingType::baloon})
    shops->AddComponent<ShopBuilding>()->bType = kind;
  shops->AddComponent<CangkuBuilding>()->bType = buildingType::cangKu;
  StepFrames(1);
  ASSERT_TRUE(BuildingManager::instance->IsShopLevel2());
  StepFrames(3);
  EXPECT_FALSE(carousel->gameObject()->activeFlag());  // shown at the next re-placement only

  PadOf(1, 0)->PayMonney(500);
  StepFrames(3);
  EXPECT_TRUE(carousel->gameObject()->activeFlag());
}

// Stands the player on `pad` frame by frame (one payment call per frame, as the contact
// handling makes them while the player has more than 1 gold) until nothing changes any more;
// gives each amount taken from the player, and the label after each amount landed.
struct Payment {
  std::vector<int32_t> steps;
  std::vector<std::string> labels;
};
Payment StandOn(Runtime& runtime, UnlockFloorTrigger& pad, PlayerData& player, int frames) {
  Payment out;
  Ref<UnlockFloorTrigger> alive(&pad);
  std::string label = pad.priceText->text();
  for (int i = 0; i < frames && alive; ++i) {
    const int32_t before = player.GoldPoint;
    if (player.GoldPoint > 1) pad.FlyPriceMoney();
    if (player.GoldPoint != before) out.steps.push_back(before - player.GoldPoint);
    runtime.Step(1.0f / 60.0f);
    if (alive && pad.priceText->text() != label) {
      label = pad.priceText->text();
      out.labels.push_back(label);
    }
  }
  return out;
}

TEST_F(UnlockPadTest, TheFirstStepLeavesThePurseAtOnceAndTheLabelWaitsForItToLand) {
  GameDataSave::SetInt("GoldPoint", 2000);
  AddHud();
  Build({
      "C",
      "S",
  });
  Settle();
  UnlockFloorTrigger& pad = *PadOf(0, 1);
  StepFrames(6);
  pad.FlyPriceMoney();
  EXPECT_EQ(player->GoldPoint, 1925);
  EXPECT_EQ(GameDataSave::GetInt("GoldPoint"), 1925);
  StepFrames(5);
  EXPECT_EQ(pad.priceText->text(), "500");
  EXPECT_EQ(pad.payedMoney, 0);
  StepFrames(120);
  EXPECT_EQ(pad.priceText->text(), "425");
}

// Standing on a pad until nothing changes: steps of 15 % of the price (at least 1), never more
// than the player has, the label counting down as each amount lands, the cell opening once
// the price is in.
struct PaymentCase {
  const char* name;
  int32_t gold;
  int32_t price;  // 0: the default tuning (500)
  bool hud;       // with the HUD the money flies before it lands
  std::vector<int32_t> steps;
  std::vector<std::string> labels;
  int32_t gold_after;
  bool opens;
  friend void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }
};

class UnlockPadPayment : public ParkTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(UnlockPadPayment, StepsLabelsAndOpening) {
  const PaymentCase& c = GetParam();
  GameDataSave::SetInt("GoldPoint", c.gold);
  if (c.price > 0) MakeConfig(c.price);
  if (c.hud) AddHud();
  Build({
      "C",
      "S",
  });
  Settle();
  Ref<UnlockFloorTrigger> pad(PadOf(0, 1));
  const Payment paid = StandOn(runtime, *pad, *player, 1200);
  EXPECT_EQ(paid.steps, c.steps);
  EXPECT_EQ(paid.labels, c.labels);
  EXPECT_EQ(player->GoldPoint, c.gold_after);
  EXPECT_EQ(GameDataSave::GetInt("GoldPoint"), c.gold_after);
  EXPECT_EQ(Cell(0, 1).IsUnlocked, c.opens);
  EXPECT_EQ(!pad, c.opens);  // an opened pad goes
  if (c.opens) {
    EXPECT_EQ(Cell(0, 1).gridObject->name(), "group03");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Purses, UnlockPadPayment,
    ::testing::Values(
        PaymentCase{"rich", 2000, 0, true, {75, 75, 75, 75, 75, 75, 50},
                    {"425", "350", "275", "200", "125", "50"}, 1500, true},
        PaymentCase{"small_price", 100, 10, false, std::vector<int32_t>(10, 1),
                    {"9", "8", "7", "6", "5", "4", "3", "2", "1"}, 90, true},
        PaymentCase{"poor", 30, 0, false, {30}, {"470"}, 0, false},
        PaymentCase{"last_coins", 80, 0, true, {75, 5}, {"425", "420"}, 0, false}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

// A tuning row asking nothing (or less) would leave the pad closed for good: it asks 1 and
// says so.
TEST_F(UnlockPadTest, APriceOfZeroOrLessAsksOneAndIsNamedInTheLog) {
  GameDataSave::SetInt("GoldPoint", 100);
  MakeConfig(0);
  LogCapture log;
  Build({
      "C",
      "S",
  });
  Settle();
  UnlockFloorTrigger* pad = PadOf(0, 1);
  EXPECT_EQ(pad->Price, 1);
  bool named = false;
  for (const LogLine& line : log.lines())
    named = named || (line.text.find("unlockPrice 0 of coffee") != std::string::npos &&
                      line.text.find("unlock pad") != std::string::npos);
  EXPECT_TRUE(named);
  StandOn(runtime, *pad, *player, 60);
  EXPECT_TRUE(Cell(0, 1).IsUnlocked);
  EXPECT_EQ(player->GoldPoint, 99);
}

TEST_F(UnlockPadTest, MoneyLandingAfterTheOpeningOpensOnlyOnce) {
  Build({
      "C",
      "S",
  });
  Settle();
  UnlockFloorTrigger* pad = PadOf(0, 1);
  pad->PayMonney(400);
  pad->PayMonney(400);
  pad->PayMonney(400);
  EXPECT_TRUE(pad->IsTriggered);
  StepFrames(1);
  EXPECT_EQ(CountNamed("group03"), 1);
  EXPECT_EQ(PadOf(0, 1), nullptr);  // the pad went with its pivot
  EXPECT_EQ(CountPadPivots(), 0);
}

}  // namespace
}  // namespace fg::testing
