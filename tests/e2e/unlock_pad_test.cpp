// The park scene played through the pointer: the worker walks onto an unlock pad and stays,
// the money flies from the HUD counter to the pad, the cell opens with its building and tiles,
// and a second run on the same save starts with the cell open.
#include <gtest/gtest.h>

#include <string>

#include "fairground.h"
#include "support/play_input.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

// The park scene loaded into a fresh runtime and built.
struct Park {
  Park() {
    Resources::InstallSceneLoader(runtime);
    EXPECT_TRUE(runtime.LoadSceneNow("SLGLoad"));
    Frames(5);
  }
  ~Park() { EventDispacher::GetInstance().Clear(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(kFrame);
  }
  GridMapManager& map() { return *GridMapManager::instance; }
  Transform& worker() { return *playerWorker::instance->transform(); }

  Runtime runtime;
};

// The closed cell's pad nearest to the worker.
UnlockFloorTrigger* NearestPad(Park& park) {
  UnlockFloorTrigger* best = nullptr;
  float bestDistance = 0.0f;
  for (const Ref<UnlockFloorTrigger>& pad : UnlockFloorTriggerManager::instance()->triggerList) {
    if (!pad || !pad->gameObject()->activeInTree() || !pad->unlockData) continue;
    const float d =
        PositionHelper::GetXZDistance(pad->transform()->position(), park.worker().position());
    if (!best || d < bestDistance) best = pad.get(), bestDistance = d;
  }
  return best;
}

// Steers the worker with the pointer, re-aiming every frame, until he stands within `reach` of
// `goal` on the floor plane; then holds the finger still on the stick's centre. False when he
// did not get there in `maxFrames`.
bool WalkTo(Park& park, Vector3 goal, float reach, int maxFrames) {
  // A touch-down while the worker is still held at the start would not be taken.
  park.Frames(12);
  Pointer& pointer = Pointer::current();
  pointer.Press(kStickCentre);
  park.Frames(1);
  for (int i = 0; i < maxFrames; ++i) {
    const Vector3 at = park.worker().position();
    if (PositionHelper::GetXZDistance(at, goal) <= reach) {
      pointer.MoveTo(kStickCentre);
      return true;
    }
    const Vector2 dir = PositionHelper::GetXZDir(at, goal);
    pointer.MoveTo(kStickCentre + dir * 150.0f);
    park.Frames(1);
  }
  return false;
}

// The cell at x, z is open, with its building of `kind` and its floor tiles.
void ExpectOpenCell(Park& park, int32_t x, int32_t z, buildingType kind) {
  GridData* cell = park.map().FindCell(x, z);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->IsUnlocked);
  ASSERT_TRUE(cell->gridObject);
  GameBuilding* building = cell->gridObject->GetComponentInChildren<GameBuilding>();
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->bType, kind);
  EXPECT_TRUE(cell->gridFloor);
}

TEST(UnlockPadEndToEnd, TheWorkerPaysAtAPadAndTheCellStaysOpenAfterARestart) {
  TempDir dir;
  const std::string save = dir.File("save.db");
  int32_t x = 0, z = 0;
  buildingType kind = buildingType::unknow;
  int32_t price = 0;
  {
    ScopedSaveFile store(save);
    store->SetInt("GoldPoint", 5000);
    Park park;
    ASSERT_TRUE(GridMapManager::instance);
    ASSERT_TRUE(playerWorker::instance);
    ASSERT_TRUE(GoldPointUI::instance);
    EXPECT_EQ(GoldPointUI::instance->text->text(), "5000");

    UnlockFloorTrigger* pad = NearestPad(park);
    ASSERT_NE(pad, nullptr);
    Ref<UnlockFloorTrigger> padRef(pad);
    x = pad->unlockData->x();
    z = pad->unlockData->z();
    kind = GridData::GetBuildingType(pad->unlockData->gridType);
    price = pad->Price;
    ASSERT_GT(price, 0);
    ASSERT_FALSE(park.map().FindCell(x, z)->IsUnlocked);
    const Vector3 padAt = pad->transform()->position();
    const Vector3 start = park.worker().position();

    ASSERT_TRUE(WalkTo(park, padAt, 3.0f, 1200))
        << "from " << start.ToString() << " to " << padAt.ToString() << ", stopped at "
        << park.worker().position().ToString();
    // Standing on the pad: money leaves the purse in steps, flies from the counter, lands.
    bool sawIconInFlight = false;
    for (int i = 0; i < 1200 && padRef; ++i) {
      park.Frames(1);
      sawIconInFlight =
          sawIconInFlight || park.runtime.FindFirstComponent<MoneyFlyToTargetTrigger>();
    }
    EXPECT_TRUE(sawIconInFlight);
    EXPECT_FALSE(padRef) << "the pad is still there";
    Pointer::current().Release(kStickCentre);
    park.Frames(5);

    ASSERT_NO_FATAL_FAILURE(ExpectOpenCell(park, x, z, kind));
    EXPECT_EQ(PlayerData::instance->GoldPoint, 5000 - price);
    EXPECT_EQ(GoldPointUI::instance->text->text(), std::to_string(5000 - price));
    // The opening was heard: the sound manager played the unlock effect on a pool source, and
    // the park's music plays.
    ASSERT_TRUE(SoundClipManager::instance);
    bool heard = false;
    for (const Ref<AudioSource>& source : SoundClipManager::instance->playerList)
      heard = heard || (source && source->clip() && source->clip()->name() == SoundConfig::riser);
    EXPECT_TRUE(heard);
    ASSERT_TRUE(BGMPlayer::playingAudio);
    EXPECT_TRUE(BGMPlayer::playingAudio->isPlaying());
    EXPECT_EQ(BGMPlayer::playingAudio->clip()->name().rfind("park_theme_", 0), 0u);
  }
  {
    ScopedSaveFile store(save);
    EXPECT_EQ(store->GetInt("GoldPoint"), 5000 - price);
    Park park;
    ASSERT_NO_FATAL_FAILURE(ExpectOpenCell(park, x, z, kind));
    // No pad is left on the open cell.
    const auto& pads = UnlockFloorTriggerManager::instance()->triggerDic;
    const auto found = pads.find(GridData::GetGridKey(x, z));
    EXPECT_TRUE(found == pads.end() || !found->second);
    EXPECT_EQ(PlayerData::instance->GoldPoint, 5000 - price);
  }
}

}  // namespace
}  // namespace fg::testing
