// The prize wheel: its spin profile, the segment and light lookup, the pay-out (one piece every 6
// physics steps, (m − 1) per piece on the stack), the quiet time afterwards, and wheels whose
// segment table is damaged.
#include <gtest/gtest.h>

#include <string>

#include "rides/ride_fixture.h"

namespace fg::testing {
namespace {

// A wheel template with the given segment table (JSON) and everything else it needs.
std::string WheelTemplate(const std::string& table) {
  // The table is pasted in unescaped, so it has to be a complete JSON array. Paths such as
  // "zhuanpan/stand/disc" run from the template's root object down through its children, so
  // renaming a child means changing the field that points at it. The camera starts inactive, which
  // lets a test see that opening the wheel switches it on.
  return R"({"objects": [{"name": "zhuanpan", "components": [{"type": "zhuanpanGame", "fields": {
    "beilvList": )" +
         table + R"(, "go": "zhuanpan/stand", "zhuanpan": "zhuanpan/stand/disc",
    "lightRoot": "zhuanpan/stand/lights", "flyMonneyPos": "zhuanpan/fly", "cam": "zhuanpan/cam",
    "clickGo": "zhuanpan/ui/button"}}],
  "children": [{"name": "root", "transform": {"position": [0, 2, 0]}},
    {"name": "stand", "components": [{"type": "Animator"}], "children": [{"name": "disc"},
      {"name": "lights", "children": [
        {"name": "l0", "components": [{"type": "MeshRenderer"}]},
        {"name": "l1", "components": [{"type": "MeshRenderer"}]},
        {"name": "l2", "components": [{"type": "MeshRenderer"}]},
        {"name": "l3", "components": [{"type": "MeshRenderer"}]}]}]},
    {"name": "fly", "transform": {"position": [0, 5, 0]}},
    {"name": "cam", "active": false},
    {"name": "ui", "components": [{"type": "Canvas"}], "children": [
      {"name": "button", "transform": {"position": [540, 360, 0]},
       "components": [{"type": "Button"}]}]}]}]})";
}

// "one" is the upper bound of a segment in degrees and "two" its multiplier. The bounds rise and
// end at exactly 360, and the four rows match the four lights l0 to l3 of the template by index.
constexpr const char* kTable = R"([{"one": 90, "two": 2}, {"one": 180, "two": 3},
  {"one": 270, "two": 1}, {"one": 360, "two": 5}])";

class PrizeWheelTest : public RideTest {
 protected:
  // Both light materials are written as content here because the tests compare the lights'
  // materials with these two paths. The HUD pointer is taken once, so a test can still look at the
  // canvas while the open wheel keeps it inactive. The wheel's own canvas object is called "ui"
  // and does not clash with the name searched for.
  PrizeWheelTest() {
    for (const char* path : {zhuanpanGame::kLightOn, zhuanpanGame::kLightOff})
      WriteContent(std::string(path) + ".json",
                   R"({"objects": [{"name": "m", "components": [{"type": "Material"}]}]})");
    // The fixture's HUD canvas.
    hud = GameObject::Find("Canvas");
  }
  // A coffee stand with `perPile` pieces on each of its three piles, on offer.
  ShopBuilding* OfferedStand(int perPile) {
    ShopBuilding* stand = MakeStand(buildingType::coffee);
    for (const Ref<GameObject>& pile : stand->goldPosOBJ)
      for (int i = 0; i < perPile; ++i) stand->goldTR->AddGoldCount(stand->itemPrice, pile.get());
    stand->set_IsStartMultGoldGame(true);
    return stand;
  }
  // The player steps on the stack: the wheel appears.
  zhuanpanGame* Open(ShopBuilding* stand) {
    StepFrames(1);
    stand->goldTR->TriggerObject();
    GameObject* w = stand->goldTR->multGameWheel.get();
    StepFrames(1);  // its first frame hooks up the button
    // Null when the stack opened no wheel, so callers assert on the result before they use it.
    return w ? w->GetComponent<zhuanpanGame>() : nullptr;
  }
  // Goes through the button's click, as a player would, so it works only after the frame in Open
  // that hooks the button up.
  void Press(zhuanpanGame* game) { game->clickGo->GetComponent<Button>()->Click(); }
  GameObject* hud;
};

TEST_F(PrizeWheelTest, TheSpinProfileTakesItsStepCounts) {
  zhuanpanSpeed speed;
  speed.StartMove();
  // The two durations differ from run to run, so they are read back after StartMove and the
  // expected step counts are computed from them.
  const float full = speed.maxSpeedRunTime.mMax, creep = speed.stopTime.mMax;
  EXPECT_GE(full, 2.0f);
  EXPECT_LT(full, 5.0f);
  EXPECT_GE(creep, 1.0f);
  EXPECT_LT(creep, 3.0f);
  std::map<zhuanpanSpeedState, int> steps;
  std::vector<float> tail;
  for (int i = 0; i < 2000 && speed.state != zhuanpanSpeedState::stop; ++i) {
    // The state is noted before the update, so the step that switches to the next state still
    // counts for the old one.
    const zhuanpanSpeedState before = speed.state;
    speed.UpdateSpeed(0.0f);
    ++steps[before];
    if (before == zhuanpanSpeedState::minSpeedMoving) tail.push_back(speed.speedNow);
  }
  EXPECT_EQ(steps[zhuanpanSpeedState::startMove], 67);
  EXPECT_EQ(steps[zhuanpanSpeedState::stopMoving], 64);
  // A physics step is 0.02 s: 3 s at full speed make 150 steps. The tolerance of 1.5 takes up the
  // rounding of a duration that is no whole number of steps.
  EXPECT_NEAR(steps[zhuanpanSpeedState::maxSpeedMoving], full / 0.02f, 1.5f);
  // Creeping takes four steps more than its drawn time: 2 s give 100 + 4 = 104.
  EXPECT_NEAR(steps[zhuanpanSpeedState::minSpeedMoving], creep / 0.02f + 4, 1.5f);
  ASSERT_GE(tail.size(), 4u);
  EXPECT_NEAR(tail.back(), -0.2f, 1e-4f);  // the last step turns back a little
}

TEST_F(PrizeWheelTest, SegmentsAreFoundByTheFirstBoundAtLeastTheAngle) {
  WriteContent("Game/prefabs/game/zhuanpan.json", WheelTemplate(kTable));
  zhuanpanGame* game = Open(OfferedStand(1));
  ASSERT_NE(game, nullptr);
  struct Case {
    float angle;
    int32_t light, multiplier;
  };
  // 200.7 is floored to 200, passes the bounds 90 and 180 and stops at 270: light 2, multiplier 1.
  // A bound belongs to its own segment, so 90 still gives light 0 while 91 gives light 1. Past the
  // last bound, as with 361, the lookup falls back to light 0 and multiplier 1.
  for (const Case& c : {Case{200.7f, 2, 1}, Case{90, 0, 2}, Case{91, 1, 3}, Case{0, 0, 2},
                        Case{360, 3, 5}, Case{361, 0, 1}}) {
    EXPECT_EQ(game->GetLightIndex(std::floor(c.angle)), c.light) << c.angle;
    EXPECT_EQ(game->GetBeiLv(std::floor(c.angle)), c.multiplier) << c.angle;
  }
  // The light follows the disc: only the segment's light is on.
  game->zhuanpan->transform()->set_localEulerAngles({0, 0, 200.7f});
  // This first flush lights light 2. Without it the second flush would have no earlier light to
  // switch off, and the check on light 2 below would show nothing.
  game->FlushLightOn();
  game->zhuanpan->transform()->set_localEulerAngles({0, 0, 45});
  game->FlushLightOn();
  Transform* lights = game->lightRoot->transform();
  EXPECT_EQ(game->lightOn(), 0);
  EXPECT_EQ(lights->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->material,
            zhuanpanGame::kLightOn);
  EXPECT_EQ(lights->GetChild(2)->gameObject()->GetComponent<MeshRenderer>()->material,
            zhuanpanGame::kLightOff);
  EXPECT_EQ(lights->GetChild(1)->gameObject()->GetComponent<MeshRenderer>()->material, "");
}

// What a stack of 12 pieces pays on top: 12 × (3 − 1) = 24 for a multiplier of 3, and nothing for
// 1. A multiplier of 0 also pays nothing instead of a negative count.
struct PayCase {
  int32_t multiplier;
  int32_t paidPieces;
};

class PrizeWheelPays : public PrizeWheelTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PrizeWheelPays, OnePieceEverySixStepsForEachPieceTimesTheMultiplierLessOne) {
  const PayCase& c = GetParam();
  // One segment reaching to 360 covers the whole disc, so the multiplier is known wherever the
  // spin happens to stop.
  WriteContent("Game/prefabs/game/zhuanpan.json",
               WheelTemplate(R"([{"one": 360, "two": )" + std::to_string(c.multiplier) + "}]"));
  ShopBuilding* stand = OfferedStand(4);  // 12 pieces
  const int32_t goldBefore = stand->goldTR->gold;
  zhuanpanGame* game = Open(stand);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->gameState(), zhuanpanGameState::waitClick);
  EXPECT_FALSE(hud->activeFlag());
  EXPECT_TRUE(game->cam->activeFlag());
  // Standing on the stack meanwhile neither collects nor opens a second wheel.
  stand->goldTR->TriggerObject();
  EXPECT_EQ(stand->goldTR->getGoldStackNum(), 12);

  Press(game);
  EXPECT_EQ(game->gameState(), zhuanpanGameState::waitMoveEnd);
  EXPECT_FALSE(game->go->GetComponent<Animator>()->enabled());
  // Speeding up takes 67 steps and full speed at least 2 s, or 100 steps, so step 100 falls into
  // the full-speed phase whatever duration was drawn.
  StepPhysics(100);
  const float speedNow = game->spin().speedNow;
  Press(game);  // ignored while turning
  EXPECT_EQ(game->spin().speedNow, speedNow);
  EXPECT_EQ(game->spin().state, zhuanpanSpeedState::maxSpeedMoving);

  // The longest spin is about 67 + 250 + 64 + 154 = 535 steps. The guard of 1000 turns a wheel
  // that never stops into a failed assertion instead of a hanging test.
  int guard = 0;
  while (game->gameState() == zhuanpanGameState::waitMoveEnd && guard++ < 1000) StepPhysics(1);
  ASSERT_EQ(game->gameState(), zhuanpanGameState::waitFlyMoneyEnd);
  EXPECT_EQ(game->multiplier(), c.multiplier);
  EXPECT_EQ(game->piecesToPay(), c.paidPieces);
  EXPECT_FALSE(game->cam->activeFlag());
  Press(game);  // ignored while paying out
  EXPECT_EQ(game->gameState(), zhuanpanGameState::waitFlyMoneyEnd);

  std::vector<int> paidAt;
  int step = 0;
  while (game->gameState() == zhuanpanGameState::waitFlyMoneyEnd && step < 1000) {
    const int32_t before = game->piecesToPay();
    StepPhysics(1);
    ++step;
    // A drop in the pieces still owed marks a payment. 24 pieces at 6 steps apart take roughly 144
    // steps, well inside the limit of 1000.
    if (game->piecesToPay() != before) paidAt.push_back(step);
  }
  ASSERT_EQ(static_cast<int32_t>(paidAt.size()), c.paidPieces);
  for (size_t i = 1; i < paidAt.size(); ++i) EXPECT_EQ(paidAt[i] - paidAt[i - 1], 6);
  EXPECT_EQ(game->gameState(), zhuanpanGameState::waitDestroy);
  EXPECT_FALSE(stand->IsStartMultGoldGame());  // the offer has ended
  // Some paid pieces may still be in flight, so the stack is counted right before the trigger,
  // with no step in between that could land another.
  const int32_t landed = stand->goldTR->getGoldStackNum();
  stand->goldTR->TriggerObject();
  EXPECT_EQ(stand->goldTR->getGoldStackNum(), landed);  // 2 s of quiet on the stack

  // The wheel goes after 46 steps and the HUD comes back.
  GameObject* wheel = game->gameObject();
  // The reference turns false once the wheel is destroyed. From then on the raw pointers game and
  // wheel must not be used.
  Ref<GameObject> watch(wheel);
  StepPhysics(45);
  EXPECT_TRUE(watch);
  StepPhysics(2);
  EXPECT_FALSE(watch);
  EXPECT_TRUE(hud->activeFlag());
  // With the 47 steps above this makes 197 steps, almost 4 s, so the 2 s of quiet are over too
  // when the stack is triggered below.
  StepPhysics(150);  // the pieces land
  EXPECT_EQ(stand->goldTR->getGoldStackNum(), 12 + c.paidPieces);
  EXPECT_EQ(stand->goldTR->gold, goldBefore + c.paidPieces * stand->itemPrice);
  stand->goldTR->TriggerObject();
  // One trigger takes one piece: 12 + 24 = 36 become 35.
  EXPECT_EQ(stand->goldTR->getGoldStackNum(), 11 + c.paidPieces);  // collecting again
}

INSTANTIATE_TEST_SUITE_P(Multipliers, PrizeWheelPays,
                         ::testing::Values(PayCase{3, 24}, PayCase{1, 0}, PayCase{0, 0}),
                         [](const ::testing::TestParamInfo<PayCase>& info) {
                           // GoogleTest needs distinct names within a suite, so a second case with
                           // the same multiplier would need another name.
                           return "times" + std::to_string(info.param.multiplier);
                         });

class DamagedWheel : public PrizeWheelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedWheel, SaysSoEndsTheOfferAndTheStackCollectsAgain) {
  LogCapture log;
  WriteContent("Game/prefabs/game/zhuanpan.json", WheelTemplate(GetParam()));
  // Open is not used here, since it is meant for a wheel that appears. The stack holds 3 × 2 = 6
  // pieces.
  ShopBuilding* stand = OfferedStand(2);
  StepFrames(1);
  stand->goldTR->TriggerObject();
  StepFrames(1);
  EXPECT_TRUE(log.Contains("prize wheel zhuanpan")) << "no line naming the wheel";
  EXPECT_TRUE(log.Contains(": beilvList")) << "no line naming the field";
  // The offer has to end even though nothing was spun, because a stack on offer answers a trigger
  // with a wheel instead of collecting.
  EXPECT_FALSE(stand->IsStartMultGoldGame());
  EXPECT_FALSE(stand->goldTR->multGameWheel);
  EXPECT_TRUE(hud->activeFlag());
  StepPhysics(150);
  stand->goldTR->TriggerObject();
  // One of the six pieces was collected, which shows that the stack is not left blocked.
  EXPECT_EQ(stand->goldTR->getGoldStackNum(), 5);
}

std::string WheelTableName(const ::testing::TestParamInfo<const char*>& info) {
  // Picked by index, so the order has to follow the tables in the instantiation below.
  static const char* const names[] = {"empty", "short_of_a_turn", "past_a_turn"};
  return names[info.index];
}

// A table is refused when it has no rows or when its last bound is not 360: the second ends at 90,
// after falling from 180, and the third at 400.
INSTANTIATE_TEST_SUITE_P(Tables, DamagedWheel,
                         ::testing::Values("[]",
                                           R"([{"one": 180, "two": 2}, {"one": 90, "two": 3}])",
                                           R"([{"one": 180, "two": 2}, {"one": 400, "two": 3}])"),
                         WheelTableName);

}  // namespace
}  // namespace fg::testing
