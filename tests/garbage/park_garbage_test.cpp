/*
 * Plays the start area through by moving the worker onto each piece and then onto the station,
 * letting physical contacts do the gathering and unloading. The order matters: the level end may
 * be announced only after the last piece is unloaded, so the count of sends must still be 0 when
 * the bag is full.
 */
#include <set>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

// The shipped start area: its garbage and station, gathered and unloaded through the worker's
// own contacts.
class ParkGarbageTest : public ParkTest {
 protected:
  ~ParkGarbageTest() override { EventDispacher::GetInstance().Clear(); }

  std::vector<GarbageItem*> Pieces() {
    std::vector<GarbageItem*> pieces;
    // Entries can be empty references, which are skipped.
    for (const Ref<GarbageItem>& item : GarbageItemManager::instance()->itemsList)
      if (item) pieces.push_back(item.get());
    return pieces;
  }
  void PutWorkerAt(Vector3 at) {
    Transform* worker = playerWorker::instance->transform();
    // Only x and z change, so the worker keeps its standing height.
    worker->set_position({at.x, worker->position().y, at.z});
    StepFrames(30);
  }
};

TEST_F(ParkGarbageTest, TheStartAreaHoldsEverySizeAndTheWorkerGathersAndUnloadsItAll) {
  int shown = 0;
  // The level record; the next-level screen marks the level ended when it shows.
  GameObject::Create("levelInfo")->AddComponent<LevelInfoConfig>();
  EventDispacher::GetInstance().addListener(GameEventStr::ShowNextUI, [&] {
    ++shown;
    LevelInfoConfig::instance->info.IsLevelEnd = true;
  });
  Build({"S"});
  Settle();
  std::vector<GarbageItem*> pieces = Pieces();
  std::set<GarbageType> sizes;
  for (GarbageItem* p : pieces) sizes.insert(p->gbType);
  EXPECT_EQ(sizes.size(), 4u);
  ASSERT_NE(playerGather::instance, nullptr);
  playerGather* gather = playerGather::instance.get();
  for (GarbageItem* p : pieces) {
    PutWorkerAt(p->transform()->position());
    // With the 30 frames above, each piece gets 2 s to be touched, picked up and landed.
    StepFrames(90);
  }
  EXPECT_EQ(gather->BagCount(), static_cast<int32_t>(pieces.size()));
  EXPECT_EQ(shown, 0);
  auto* stationTrigger = runtime.FindFirstComponent<GarbageStationTrigger>();
  ASSERT_NE(stationTrigger, nullptr);
  GameObject* station = stationTrigger->gameObject();
  PutWorkerAt(station->transform()->position());
  EXPECT_TRUE(gather->IsInStation);
  // At one piece every 0.15 s, 5 s is enough for about 33 pieces, more than the load limit lets
  // the worker carry, and leaves time for the delayed announcement.
  StepFrames(60 * 5);
  EXPECT_EQ(gather->BagCount(), 0);
  EXPECT_EQ(GarbageItemManager::instance()->GetItemCount(), 0);
  // The pieces may be gone by now, so only the size of the list is used.
  EXPECT_EQ(station->GetComponent<GarbageStationTrigger>()->stationGBCount, static_cast<int32_t>(pieces.size()));
  EXPECT_EQ(shown, 1);
  PutWorkerAt({0, 0, 0});
  EXPECT_FALSE(gather->IsInStation);
}

}  // namespace
}  // namespace fg::testing
