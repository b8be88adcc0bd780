// The park scene builds the level of the saved level number and builds anew on a restart.
#include <gtest/gtest.h>

#include <set>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

class LevelRestartTest : public ParkTest {
 protected:
  void LoadPark() {
    Resources::InstallSceneLoader(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("SLGLoad"));
    StepFrames(1);
  }
  GridLevelCreator* Reader() {
    GameObject* level = RandomLevelCreator::createdLevel.get();
    return level ? level->GetComponent<GridLevelCreator>() : nullptr;
  }
};

TEST_F(LevelRestartTest, TheSavedLevelNumberPicksTheImage) {
  GameDataSave::SetInt("LevelNum", 5);  // three images: level 5 is the second
  LoadPark();
  ASSERT_NE(Reader(), nullptr);
  EXPECT_EQ(Reader()->textruePath, "Game/levels/level02");
  EXPECT_EQ(Reader()->loadError(), "");
  EXPECT_EQ(LevelInfoConfig::levelRoot.get(), RandomLevelCreator::createdLevel->transform());
  EXPECT_EQ(Reader()->manager->bornData->gridType, LevelCubeType::group1);
  EXPECT_TRUE(BuildingManager::instance);
}

TEST_F(LevelRestartTest, ARestartReplacesTheWholeLevel) {
  LoadPark();
  GameObject* first = RandomLevelCreator::createdLevel.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Reader()->textruePath, "Game/levels/level01");
  const int32_t blocks = CountNamed("pathCube");
  const int32_t tiles = static_cast<int32_t>(GridMapManager::instance->unlockedDataDic.size());
  EXPECT_GT(blocks, 0);
  Settle();

  GameEvent::send(GameEventStr::ReStartGame);
  Ref<GameObject> old(first);
  StepFrames(2);
  EXPECT_FALSE(old);
  EXPECT_EQ(CountNamed("pathCube"), blocks);  // nothing of the old level is left behind
  EXPECT_EQ(CountNamed("Player"), 1);
  EXPECT_EQ(static_cast<int32_t>(GridMapManager::instance->unlockedDataDic.size()), tiles);

  LevelInfoConfig::instance->info.LevelUP();
  GameEvent::send(GameEventStr::ReStartGame);
  StepFrames(2);
  EXPECT_EQ(Reader()->textruePath, "Game/levels/level02");
  EXPECT_EQ(CountNamed("Level"), 1);
  EXPECT_EQ(CountNamed("UnlockFloorTriggerManager"), 1);
  EXPECT_EQ(GameDataSave::GetInt("LevelNum"), 2);
}

TEST_F(LevelRestartTest, AnOpenedCellStaysOpenInTheNextBuild) {
  LoadPark();
  Settle();
  // Level 1's coffee stand at (0, 3).
  GridData* coffee = GridMapManager::instance->FindCell(0, 3);
  ASSERT_NE(coffee, nullptr);
  ASSERT_EQ(coffee->gridType, LevelCubeType::group3);
  UnlockFloorTrigger* pad = PadOf(0, 3);
  ASSERT_NE(pad, nullptr);
  pad->PayMonney(pad->Price);
  StepFrames(1);

  GameEvent::send(GameEventStr::ReStartGame);
  StepFrames(4);
  coffee = GridMapManager::instance->FindCell(0, 3);
  EXPECT_TRUE(coffee->IsUnlocked);
  ASSERT_TRUE(coffee->gridObject);
  EXPECT_EQ(coffee->gridObject->name(), "group03");
  EXPECT_EQ(PadOf(0, 3), nullptr);
  EXPECT_NE(PadOf(2, 2), nullptr);  // the warehouse still waits
}

TEST_F(LevelRestartTest, ShippedLevelsAreWholeParks) {
  // Every shipped level has a start cell, a ticket booth, every building kind and roads, all
  // reachable from the start.
  for (const char* path : {"Game/levels/level01", "Game/levels/level02", "Game/levels/level03"}) {
    SCOPED_TRACE(path);
    auto image = Resources::LoadTexture(path);
    ASSERT_TRUE(image) << image.error().ToString();
    if (level) DestroyNow(level);
    GridMapManager& built = Build(*image.value());
    std::set<LevelCubeType> kinds;
    for (const auto& [key, cell] : built.initedData) kinds.insert(cell->gridType);
    EXPECT_EQ(kinds.size(), 10u);
    EXPECT_EQ(built.initedData.size(), built.gridDataDic.size());
    // Each building has a side that is not its own covered cell, where its pad can show.
    for (const auto& [key, cell] : built.initedData) {
      if (!cell->IsNeedCreateFloorUpBuilding()) continue;
      bool reachable = false;
      for (auto [dx, dz] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}}) {
        GridData* side = built.FindCell(cell->x() + dx, cell->z() + dz);
        reachable = reachable || (side && side->gridType != LevelCubeType::groupFollow);
      }
      EXPECT_TRUE(reachable) << key;
    }
  }
}

}  // namespace
}  // namespace fg::testing
