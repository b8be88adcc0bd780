// The Ferris wheel: one visitor at a time pays and waits at the boarding point, boards the cabin
// whose door opens at the bottom, rides one full turn and gets out under the bottom point; the
// cabins keep their orientation while the wheel turns.
#include <gtest/gtest.h>

#include <map>

#include "rides/ride_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RideTest, FerrisWheelRidersBoardAtTheBottomRideOneTurnAndGetOutUnderTheBottomPoint) {
  motianlunPlay* wheel = MakeFerrisWheel(3, 8);
  ASSERT_FALSE(wheel->isOff());
  EXPECT_EQ(wheelShop->itemCount(), 0);
  std::vector<NpcAI*> visitors = Queue(wheelShop, 6);
  const Vector3 down = wheel->DownPos->transform()->position();

  int maxRidersWhileWaiting = 0, outs = 0, boardings = 0;
  std::map<NpcAI*, int> boardedAtStep;
  std::map<NpcAI*, int> rideSteps;
  int step = 0;
  // 100 s of game time, one physics step per frame.
  for (int frame = 0; frame < 5000; ++frame) {
    std::map<NpcAI*, bool> aboard;
    for (const Ref<motianlunSeat>& cabin : wheel->seatList)
      if (cabin->npc) aboard[cabin->npc.get()] = true;
    StepPhysics(1);
    ++step;
    for (const Ref<motianlunSeat>& cabin : wheel->seatList) {
      // Upright whatever the wheel's angle.
      EXPECT_LT(Quaternion::Angle(cabin->transform()->rotation(), Quaternion::identity()), 0.1f);
      NpcAI* rider = cabin->npc.get();
      if (rider && !aboard.count(rider)) {
        ++boardings;
        boardedAtStep[rider] = step;
        EXPECT_TRUE(cabin->IsNearDownPos()) << "boarded away from the bottom";
        EXPECT_TRUE(rider->agent->isFreeze());
      }
    }
    for (auto [rider, _] : aboard) {
      bool still = false;
      for (const Ref<motianlunSeat>& cabin : wheel->seatList)
        still = still || cabin->npc.get() == rider;
      if (still) continue;
      ++outs;
      rideSteps[rider] = step - boardedAtStep[rider];
      EXPECT_LT(Flat(rider->transform()->position(), down), 0.5f)
          << "out away from the bottom point";
      EXPECT_EQ(rider->transform()->parent(), nullptr);
    }
    EXPECT_LE(wheelShop->itemCount(), 3);
    if (wheel->waitUpNPC) maxRidersWhileWaiting = std::max(maxRidersWhileWaiting, wheel->Riders());
  }
  EXPECT_GE(boardings, 3);
  EXPECT_GE(outs, 1);
  EXPECT_EQ(maxRidersWhileWaiting, 2);  // capacity − 1 while one waits
  // About one full turn aboard (3600 steps of 0.1°): in at the bottom window, out where it
  // begins the next time round. The window is ±27.8° here (a door within 4.8 of the point on
  // a rim of radius 10), 556 steps.
  for (auto [rider, steps] : rideSteps) {
    EXPECT_LE(steps, 3600);
    EXPECT_GE(steps, 3600 - 556);
  }
  // Every paying visitor is counted until it gets out.
  EXPECT_EQ(wheelShop->itemCount(),
            wheel->Riders() + (wheel->waitUpNPC ? 1 : 0) + (wheel->comingNPC ? 1 : 0));
}

TEST_F(RideTest, AnEmptyCabinPassesTheBottomClosedWhenNobodyWaits) {
  motianlunPlay* wheel = MakeFerrisWheel(3, 8);
  for (int i = 0; i < 1000; ++i) {
    StepPhysics(1);
    for (const Ref<motianlunSeat>& cabin : wheel->seatList)
      ASSERT_EQ(cabin->door_state(), doorState::close);
  }
}

struct BrokenWheel {
  int cabins;
  bool withPoints;
  const char* field;
};

class BrokenFerrisWheel : public RideTest, public ::testing::WithParamInterface<BrokenWheel> {};

TEST_P(BrokenFerrisWheel, SaysWhichFieldIsWrongAndStaysOff) {
  LogCapture log;
  const BrokenWheel& c = GetParam();
  TuneRide(buildingType::motianlun, 3, 0);
  wheelShop = MakeStand(buildingType::motianlun, 1, {20, 0, 0});
  GameObject* go = GameObject::Create("wheel", wheelShop->transform());
  go->SetActive(false);
  for (int i = 0; i < c.cabins; ++i)
    GameObject::Create("cabin", go->transform())->AddComponent<motianlunSeat>();
  auto* wheel = go->AddComponent<motianlunPlay>();
  if (c.withPoints) wheel->UpPos = wheel->DownPos = go;
  go->SetActive(true);
  Queue(wheelShop, 2);
  StepFrames(120);
  EXPECT_TRUE(wheel->isOff());
  EXPECT_TRUE(log.Contains(std::string("Ferris wheel wheel: ") + c.field)) << c.field;
  EXPECT_EQ(wheelShop->npcLineList[0]->GetNPCLineCount(), 2);
}

std::string BrokenWheelName(const ::testing::TestParamInfo<BrokenWheel>& info) {
  static const char* const names[] = {"no_cabins", "no_points", "cabin_without_door_and_seat"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Wheels, BrokenFerrisWheel,
                         ::testing::Values(BrokenWheel{0, true, "seatList"},
                                           BrokenWheel{2, false, "UpPos"},
                                           BrokenWheel{2, true, "seatList: a cabin without"}),
                         BrokenWheelName);

}  // namespace
}  // namespace fg::testing
