#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

// The shipped worker standing on the pad of a coffee cell next to the start cell: the real
// contact path, worker collider against the pad's "area" volume.
class PlayerOnPadTest : public ParkTest {
 protected:
  UnlockFloorTrigger* StandOnPad(int32_t gold) {
    GameDataSave::SetInt("GoldPoint", gold);
    Build({
        "C",
        "S",
    });
    Settle();
    UnlockFloorTrigger* pad = PadOf(0, 1);
    Transform* worker = playerWorker::instance->transform();
    const Vector3 at = pad->transform()->position();
    worker->set_position({at.x, worker->position().y, at.z});
    return pad;
  }
};

struct Purse {
  int32_t gold;
  int32_t paid;
};

class PlayerPaysTest : public PlayerOnPadTest, public ::testing::WithParamInterface<Purse> {};

TEST_P(PlayerPaysTest, StandingOnAPadPaysOnlyWhileThePlayerHasMoreThanOne) {
  const Purse c = GetParam();
  UnlockFloorTrigger* pad = StandOnPad(c.gold);
  StepFrames(120);
  EXPECT_EQ(pad->payedPrice, c.paid);
  EXPECT_EQ(pad->payedMoney, c.paid);  // no HUD here: the money lands at once
  EXPECT_EQ(player->GoldPoint, c.gold - c.paid);
}

INSTANTIATE_TEST_SUITE_P(Purses, PlayerPaysTest,
                         ::testing::Values(Purse{1, 0}, Purse{2, 2}, Purse{100, 100}),
                         [](const ::testing::TestParamInfo<Purse>& info) {
                           return "gold" + std::to_string(info.param.gold);
                         });

TEST_F(PlayerOnPadTest, TheWorkerCarriesAContactColliderAndTheDispatch) {
  StandOnPad(0);
  GameObject* worker = playerWorker::instance->gameObject();
  EXPECT_NE(worker->GetComponent<playerTrigger>(), nullptr);
  EXPECT_NE(worker->GetComponent<Collider>(), nullptr);
  ASSERT_NE(worker->GetComponent<PhysicsBody>(), nullptr);
  EXPECT_TRUE(worker->GetComponent<PhysicsBody>()->isKinematic);
  EXPECT_EQ(playerWorker::instance->itemLine.size(), 3u);
  EXPECT_NE(Camera::main(), nullptr);
}

}  // namespace
}  // namespace fg::testing
