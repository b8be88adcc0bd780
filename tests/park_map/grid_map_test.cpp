// The map manager: start cell, flood fill, floor tiles, opening cells and their neighbours.
#include <gtest/gtest.h>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

using GridMapTest = ParkTest;

std::vector<std::string> RegionKeys(GridMapManager& map) {
  std::vector<std::string> keys;
  for (const auto& cell : map.levelCubeDic.at(1)) keys.push_back(cell->GetGridKey());
  return keys;
}

TEST_F(GridMapTest, TheEarliestStartPixelIsTheStartCell) {
  Build({
      ".S.",
      "..S",
  });
  EXPECT_EQ(map().bornData->GetGridKey(), "2_0");  // the lower row comes first
  // The other start cell is an ordinary open start area.
  EXPECT_TRUE(Cell(1, 1).gridObject);
  EXPECT_EQ(Cell(1, 1).gridObject->name(), "group01");
}

TEST_F(GridMapTest, FloodFillIsDepthFirstPreorderAndIgnoresDiagonals) {
  Build({
      " . C",
      "... ",
      ".S. ",
      "... ",
  });
  // Neighbours in the order x+1, x-1, z+1, z-1, each one's whole fill before the next.
  const std::vector<std::string> preorder = {"1_1", "2_1", "2_2", "1_2", "0_2",
                                             "0_1", "0_0", "1_0", "2_0", "1_3"};
  EXPECT_EQ(RegionKeys(map()), preorder);
  EXPECT_EQ(map().initedData.size(), 10u);
  // The coffee cell touches the map only at a corner: not part of it, no pad, never open.
  EXPECT_FALSE(map().initedData.contains("3_3"));
  EXPECT_FALSE(Cell(3, 3).gridFloor);
  Settle();
  EXPECT_EQ(PadOf(3, 3), nullptr);
  EXPECT_FALSE(map().IsdataUnlocked("3_3"));
  EXPECT_EQ(TileName(2, 2), "z10_x01");
}

TEST_F(GridMapTest, FloorTilesShowBordersWhereNoOpenCellIs) {
  Build({
      ".C ",
      ".S.",
  });
  EXPECT_EQ(TileName(0, 0), "z01_x10");  // open above and to the right only
  EXPECT_EQ(TileName(1, 0), "z11_x00");  // the closed coffee cell above counts as a border
  EXPECT_EQ(TileName(0, 1), "z10_x11");
  EXPECT_EQ(TileName(1, 1), "");  // closed: a pad, no tile
  EXPECT_EQ(map().GetFilePath(Cell(1, 1)), "roadCube/road/z10_x01");
  // Roads get a hidden walkable block at navigation height, under the level root.
  EXPECT_EQ(CountNamed("pathCube"), 3);
  for (Transform* child : level->transform()->children())
    if (child->gameObject()->name() == "pathCube") {
      EXPECT_FLOAT_EQ(child->position().y, 9.6f);
      EXPECT_FALSE(child->gameObject()->GetComponentInChildren<MeshRenderer>()->enabled());
    }
}

TEST_F(GridMapTest, EveryTileTemplateHasFencesOnItsBorderSides) {
  for (int32_t code = 0; code < 16; ++code) {
    const char up = '0' + ((code >> 3) & 1), down = '0' + ((code >> 2) & 1);
    const char left = '0' + ((code >> 1) & 1), right = '0' + (code & 1);
    const std::string name = std::string("z") + up + down + "_x" + left + right;
    GameObject* tile = TemplatePathConfig::Create("roadCube/road/" + name);
    ASSERT_NE(tile, nullptr) << name;
    EXPECT_EQ(tile->layer(), LayerMask::NameToLayer("floor")) << name;
    const std::pair<const char*, char> sides[] = {
        {"wall_up", up}, {"wall_down", down}, {"wall_left", left}, {"wall_right", right}};
    for (auto [wall, flag] : sides) {
      Transform* found = tile->transform()->Find(wall);
      EXPECT_EQ(found != nullptr, flag == '1') << name << " " << wall;
      if (found) {
        EXPECT_EQ(found->gameObject()->layer(), LayerMask::NameToLayer("wall"));
      }
    }
  }
}

TEST_F(GridMapTest, OpeningACellBuildsItAndRebuildsTheTilesAround) {
  Build({
      "C.",
      "S.",
  });
  GameObject* start = Cell(0, 0).gridObject.get();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(TileName(0, 0), "z11_x10");
  EXPECT_EQ(TileName(1, 1), "z10_x11");
  EXPECT_FALSE(player->GetBuildingSaveData(buildingType::coffee)->IsActive);

  map().UnlockGrid(Cell(0, 1), false);
  ASSERT_TRUE(Cell(0, 1).gridObject);
  EXPECT_EQ(Cell(0, 1).gridObject->name(), "group03");
  EXPECT_EQ(Cell(0, 1).gridObject->transform()->position(), Vector3(0, 0, 50));
  EXPECT_EQ(TileName(0, 1), "z10_x10");
  EXPECT_TRUE(Cell(0, 1).gridFloor->GetComponent<DelayShowGrid>());
  // The neighbours lose their border toward it; their buildings stay as they were.
  EXPECT_EQ(TileName(0, 0), "z01_x10");
  EXPECT_EQ(TileName(1, 1), "z10_x01");
  EXPECT_EQ(Cell(0, 0).gridObject.get(), start);
  // Its walkable part sits at navigation height, unseen.
  auto* nav = Cell(0, 1).gridObject->GetComponentInChildren<NavMeshSource>();
  ASSERT_NE(nav, nullptr);
  EXPECT_FLOAT_EQ(nav->transform()->position().y, 9.6f);
  EXPECT_FALSE(nav->GetComponentInChildren<MeshRenderer>()->enabled());
  StepFrames(1);
  EXPECT_EQ(CountNamed("group01"), 1);
  EXPECT_EQ(CountNamed("group03"), 1);
  // The building's kind is unlocked in the saved progress at once.
  EXPECT_TRUE(player->GetBuildingSaveData(buildingType::coffee)->IsActive);
  EXPECT_TRUE(GameDataSave::GetBool("coffeeIsActive"));
}

TEST_F(GridMapTest, ABuildingOpensTheCellsItCovers) {
  Build({
      "ff.",
      "Mf.",
      "S..",
  });
  EXPECT_FALSE(Cell(1, 1).gridFloor);
  map().UnlockGrid(Cell(0, 1), false);
  for (auto [x, z] : {std::pair{1, 1}, {0, 2}, {1, 2}}) {
    EXPECT_TRUE(Cell(x, z).IsUnlocked) << x << "_" << z;
    EXPECT_TRUE(Cell(x, z).gridFloor) << x << "_" << z;
  }
  EXPECT_EQ(TileName(0, 1), "z00_x10");
  EXPECT_EQ(TileName(1, 1), "z00_x00");
  EXPECT_EQ(TileName(2, 1), "z00_x01");
  StepFrames(1);
  EXPECT_EQ(CountNamed("group07"), 1);
}

TEST_F(GridMapTest, UnlockedBuildingsStartOpenWithTheirCoveredCellsAndNoPad) {
  GameDataSave::SetBool("cangKuIsActive", true);
  Build({
      "Wf.",
      "S..",
  });
  Settle();
  EXPECT_TRUE(Cell(0, 1).gridObject);
  EXPECT_EQ(Cell(0, 1).gridObject->name(), "group06");
  EXPECT_TRUE(Cell(1, 1).IsUnlocked);
  EXPECT_EQ(TileName(1, 1), "z10_x00");
  EXPECT_TRUE(UnlockFloorTriggerManager::instance()->triggerDic.empty());
}

TEST_F(GridMapTest, DecorationsHideUnderBuildings) {
  Build({
      "C",
      "S",
  });
  // The start tile has borders on all four sides, each with a tree that the start area hides.
  GameObject* tile = Cell(0, 0).gridFloor.get();
  auto decorations = tile->GetComponentsInChildren<GridDefaultObject>(true);
  ASSERT_EQ(decorations.size(), 4u);
  for (GridDefaultObject* d : decorations) EXPECT_FALSE(d->gameObject()->activeFlag());
  // They stay hidden when the tile is rebuilt under the building.
  map().UnlockGrid(Cell(0, 1), false);
  for (GridDefaultObject* d :
       Cell(0, 0).gridFloor->GetComponentsInChildren<GridDefaultObject>(true))
    EXPECT_FALSE(d->gameObject()->activeFlag());
}

TEST_F(GridMapTest, TheWorkerStartsOnTheStartPointUnderTheLevel) {
  Build({
      "..",
      ".S",
  });
  ASSERT_TRUE(playerWorker::instance);
  Transform* body = playerWorker::instance->transform();
  EXPECT_EQ(body->position(), Vector3(50, 10, 0));
  EXPECT_TRUE(body->IsChildOf(level->transform()));
  EXPECT_EQ(map().bornPosOBJ->name(), "BornPos");
}

TEST_F(GridMapTest, AJustUnlockedBuildingFreezesTheWorkerWhileItShowsItself) {
  auto* move = GameObject::Create("Worker")->AddComponent<playerGatherMove>();
  GameObject* building = GameObject::Create("Building");
  GameObject* show = GameObject::Create("show", building->transform());
  show->AddComponent<AutoUnActive>()->SetTime = 1.5f;
  building->AddComponent<CheckControlUnlock>();
  GameObject* loaded = GameObject::Create("Loaded");  // its show was switched off
  GameObject* hidden = GameObject::Create("show", loaded->transform());
  hidden->AddComponent<AutoUnActive>()->SetTime = 9.0f;
  hidden->SetActive(false);
  loaded->AddComponent<CheckControlUnlock>();
  StepFrames(1);
  EXPECT_EQ(move->FreezeMoveCD.GetMaxTime(), 1.5f);
  EXPECT_FALSE(move->FreezeMoveCD.IsColdDown());
}

TEST_F(GridMapTest, UnbuildableImagesAreRefusedByName) {
  auto wide = [](int32_t w, int32_t h) {
    Texture2D image(w, h);
    for (int32_t z = 0; z < h; ++z)
      for (int32_t x = 0; x < w; ++x) image.SetPixelAt(x, z, LegendColour(x + z ? '.' : 'S'));
    return image;
  };
  const struct {
    Texture2D image;
    const char* error;
  } cases[] = {
      {MapImage({"..C"}), "'Game/levels/bad' has no start cell"},
      {wide(129, 1), "'Game/levels/bad' is 129 x 1 pixels: a level has at most 128 x 128 cells"},
      {wide(2, 200), "'Game/levels/bad' is 2 x 200 pixels: a level has at most 128 x 128 cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    LogCapture log;
    GameObject* root = GameObject::Create("Level");
    auto* reader = root->AddComponent<GridLevelCreator>();
    reader->textruePath = "Game/levels/bad";
    reader->textrue = std::make_shared<const Texture2D>(c.image);
    StepFrames(1);
    EXPECT_NE(reader->loadError().find(c.error), std::string::npos) << reader->loadError();
    EXPECT_TRUE(log.Contains("Game/levels/bad"));
    ASSERT_TRUE(reader->manager);
    EXPECT_TRUE(reader->manager->initedData.empty());
    EXPECT_EQ(CountNamed("group03"), 0);
    Destroy(root);
    StepFrames(1);
  }
  // The widest level there may be is built.
  GridMapManager& built = Build(wide(128, 1));
  EXPECT_EQ(built.initedData.size(), 128u);
  auto* missing = GameObject::Create("Other")->AddComponent<GridLevelCreator>();
  missing->textruePath = "Game/levels/level99";
  StepFrames(1);
  EXPECT_NE(missing->loadError().find("Game/levels/level99"), std::string::npos)
      << missing->loadError();
}

}  // namespace
}  // namespace fg::testing
