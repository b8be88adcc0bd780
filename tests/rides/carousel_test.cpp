// The carousel: boarding one visitor every 0.25 s onto random free seats, paying on boarding,
// turning 480° in 20 s once everyone sits, all riders off together onto the floor below their
// seats, and the free-seat count back to the capacity.
#include <gtest/gtest.h>

#include <set>

#include "rides/ride_fixture.h"

namespace fg::testing {
namespace {

// The platform's yaw change from one frame to the next, unwrapped.
float YawStep(float before, float after) {
  float d = after - before;
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

TEST_F(RideTest, ACarouselCycleBoardsTurnsAndLetsEveryoneOffTogether) {
  MumaPlay* ride = MakeCarousel(5, 8);
  ASSERT_FALSE(ride->isOff());
  EXPECT_EQ(carousel->itemCount(), 5);
  std::vector<NpcAI*> visitors = Queue(carousel, 7);

  // Boarding: the count goes 5, 4 … 0, a tick of 0.25 s at least between two boardings.
  std::vector<int> boardedAt;
  int frame = 0;
  for (; frame < 1200 && ride->state == mumaState::waitNPC_Paidui; ++frame) {
    const int32_t before = carousel->itemCount();
    StepFrames(1);
    if (carousel->itemCount() != before) {
      EXPECT_EQ(carousel->itemCount(), before - 1);
      boardedAt.push_back(frame);
    }
  }
  ASSERT_EQ(boardedAt.size(), 5u);
  for (size_t i = 1; i < boardedAt.size(); ++i) EXPECT_GE(boardedAt[i] - boardedAt[i - 1], 15);
  EXPECT_EQ(carousel->itemCount(), 0);
  EXPECT_EQ(ride->freeSeats(), 3);
  std::set<MumaSeat*> seats;
  for (const Ref<MumaSeat>& s : ride->soldSeats()) seats.insert(s.get());
  EXPECT_EQ(seats.size(), 5u);
  // Paid on boarding: five pieces, one per rider, on their way to the gold stack.
  StepFrames(120);
  EXPECT_EQ(carousel->goldTR->gold, 5 * carousel->itemPrice);
  EXPECT_EQ(carousel->npcLineList[0]->GetNPCLineCount(), 2);

  // Turning starts only once the last rider sits.
  for (int i = 0; i < 1200 && ride->state != mumaState::playing; ++i) StepFrames(1);
  ASSERT_EQ(ride->state, mumaState::playing);
  EXPECT_EQ(ride->Riders(), 5);
  std::vector<NpcAI*> riders;
  for (const Ref<MumaSeat>& s : ride->soldSeats()) riders.push_back(s->npc.get());

  Transform* platform = ride->transform();
  float turned = 0.0f;
  int playingFrames = 0;
  std::vector<Vector3> sitting(riders.size());
  while (ride->state == mumaState::playing && playingFrames < 2000) {
    for (size_t i = 0; i < riders.size(); ++i) sitting[i] = riders[i]->transform()->position();
    const float yaw = platform->localEulerAngles().y;
    StepFrames(1);
    turned += YawStep(yaw, platform->localEulerAngles().y);
    ++playingFrames;
  }
  EXPECT_NEAR(playingFrames, 1200, 2);  // 20 s at 60 frames a second
  EXPECT_NEAR(turned, -480.0f, 1.0f);
  EXPECT_EQ(ride->state, mumaState::waitNPC_Going);

  // Off in the same frame, each on the floor below where it sat, and walking on.
  for (size_t i = 0; i < riders.size(); ++i) {
    const Vector3 p = riders[i]->transform()->position();
    EXPECT_EQ(riders[i]->transform()->parent(), nullptr);
    EXPECT_LT(Flat(p, sitting[i]), 0.5f) << "rider " << i;
    EXPECT_NEAR(p.y, 0.0f, 0.01f);
    EXPECT_FALSE(riders[i]->agent->isFreeze());
  }
  EXPECT_EQ(carousel->itemCount(), 5);
  EXPECT_EQ(ride->freeSeats(), 8);
  EXPECT_EQ(ride->Riders(), 0);
  // Boarding again after 3.5 s.
  StepFrames(220);
  EXPECT_EQ(ride->state, mumaState::waitNPC_Paidui);
}

// Each ride of a cycle turns for 20 s, not only the first.
TEST_F(RideTest, EveryRideTurnsForTheWholeTwentySeconds) {
  MumaPlay* ride = MakeCarousel(2, 8);
  Queue(carousel, 6);
  for (int cycle = 0; cycle < 3; ++cycle) {
    for (int i = 0; i < 3000 && ride->state != mumaState::playing; ++i) StepFrames(1);
    ASSERT_EQ(ride->state, mumaState::playing) << "ride " << cycle;
    EXPECT_EQ(ride->Riders(), 2) << "ride " << cycle;
    int frames = 0;
    for (; frames < 2000 && ride->state == mumaState::playing; ++frames) StepFrames(1);
    EXPECT_NEAR(frames, 1200, 2) << "ride " << cycle;
  }
}

TEST_F(RideTest, ALevelUpDuringBoardingAddsASeatToTheCycle) {
  MumaPlay* ride = MakeCarousel(3, 8);
  Queue(carousel, 6);
  for (int i = 0; i < 600 && carousel->itemCount() > 2; ++i) StepFrames(1);
  ASSERT_EQ(carousel->itemCount(), 2);
  carousel->LevelUP();
  EXPECT_EQ(carousel->getMaxCount(), 4);
  EXPECT_EQ(carousel->itemCount(), 3);
  for (int i = 0; i < 1200 && ride->state == mumaState::waitNPC_Paidui; ++i) StepFrames(1);
  EXPECT_EQ(ride->soldSeats().size(), 4u);
  for (int i = 0; i < 3000 && ride->state != mumaState::waitNPC_Going; ++i) StepFrames(1);
  EXPECT_EQ(carousel->itemCount(), 4);
}

TEST_F(RideTest, AnEmptyQueueOrAVisitorNotYetAtTheFrontBoardsNobody) {
  MumaPlay* ride = MakeCarousel(5, 8);
  StepFrames(60);
  EXPECT_EQ(carousel->itemCount(), 5);
  NPCLine* line = carousel->npcLineList[0].get();
  NpcAI* far = MakeVisitor(line->transform()->position() + Vector3(60, 0, -60));
  line->AddToLine(far);
  StepFrames(3);
  EXPECT_EQ(carousel->itemCount(), 5);
  EXPECT_EQ(ride->state, mumaState::waitNPC_Paidui);
}

TEST_F(RideTest, ACarouselWithoutSeatsSaysSoAndStaysOff) {
  LogCapture log;
  MumaPlay* ride = MakeCarousel(5, 0);
  EXPECT_TRUE(ride->isOff());
  EXPECT_TRUE(log.Contains("carousel platform: mumaSeats")) << "no line naming the field";
  Queue(carousel, 2);
  StepFrames(120);
  EXPECT_EQ(carousel->npcLineList[0]->GetNPCLineCount(), 2);  // nobody taken, the park runs on
}

TEST_F(RideTest, FewerSeatsThanTheCapacityStartTheRideWhenTheSeatsAreTaken) {
  MumaPlay* ride = MakeCarousel(5, 3);
  Queue(carousel, 5);
  for (int i = 0; i < 3000 && ride->state != mumaState::playing; ++i) StepFrames(1);
  EXPECT_EQ(ride->state, mumaState::playing);
  EXPECT_EQ(ride->Riders(), 3);
  EXPECT_EQ(carousel->npcLineList[0]->GetNPCLineCount(), 2);  // nobody left standing in the ride
}

}  // namespace
}  // namespace fg::testing
