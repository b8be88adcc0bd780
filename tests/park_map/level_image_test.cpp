// Reading a level image into cells: pixel rules, positions, start flags, the level's image.
#include <gtest/gtest.h>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

using LevelImageTest = ParkTest;

// Lays the cases out as a one-row image, so case i becomes the pixel and cell at column i, row 0.
// Case 0 has to stay a start pixel, because a level without a start cell is refused and no cell
// would be built.
TEST_F(LevelImageTest, PixelColoursAndAlphaGiveTheCellKind) {
  struct Case {
    Rgba8 pixel;
    bool makesCell;
    LevelCubeType kind;
  };
  // Alpha below 204 gives groupFollow whatever the colour, except that pure white and the fully
  // transparent pixel give no cell at all. An opaque colour that matches no kind still makes a
  // cell, of kind none. The check after the loop refers to {10, 20, 30} by its index 5, so new
  // cases belong at the end.
  const Case cases[] = {
      {{0, 255, 0, 255}, true, LevelCubeType::group1},
      {{0, 255, 0, 200}, true, LevelCubeType::groupFollow},
      {{0, 255, 0, 0}, false, LevelCubeType::none},
      {{255, 255, 255, 255}, false, LevelCubeType::none},
      {{255, 255, 255, 100}, false, LevelCubeType::none},
      {{10, 20, 30, 255}, true, LevelCubeType::none},
      {{255, 165, 0, 255}, true, LevelCubeType::group8},
      {{254, 165, 0, 255}, true, LevelCubeType::none},    // matching is exact
      {{255, 165, 0, 204}, true, LevelCubeType::group8},  // 204 / 255 is alpha 0.8
      {{255, 165, 0, 203}, true, LevelCubeType::groupFollow},
      {{255, 255, 254, 1}, true, LevelCubeType::groupFollow},
      {{148, 172, 0, 255}, true, LevelCubeType::group5},
      {{51, 204, 0, 255}, true, LevelCubeType::group4},
  };
  const int32_t n = static_cast<int32_t>(std::size(cases));
  Texture2D image(n, 1);
  for (int32_t i = 0; i < n; ++i) image.SetPixelAt(i, 0, cases[i].pixel);
  Build(image);
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    GridData* cell = map().FindCell(i, 0);
    ASSERT_EQ(cell != nullptr, cases[i].makesCell);
    if (cell) {
      EXPECT_EQ(cell->gridType, cases[i].kind);
    }
  }
  EXPECT_TRUE(Cell(5, 0).IsUnlocked);  // a road of an unknown colour is open
}

TEST_F(LevelImageTest, PixelIndexGivesColumnAndRowFromTheBottomRow) {
  // Four wide: the fifth pixel (index 4) is x 0, z 1, the cell 0_1 centred at (0, 0, 50).
  Texture2D image(4, 2);
  image.SetPixelAt(0, 0, LegendColour('S'));
  image.SetPixelAt(1, 0, {255, 255, 255, 255});
  image.SetPixelAt(2, 0, LegendColour('.'));
  image.SetPixelAt(0, 1, LegendColour('.'));
  Build(image);
  // The cells are 0_0, 2_0 and 0_1; neither the white pixel nor the four pixels left unset add
  // one.
  EXPECT_EQ(map().gridDataDic.size(), 3u);
  EXPECT_EQ(Cell(2, 0).GetGridKey(), "2_0");  // the white pixel takes its place in the row
  ASSERT_TRUE(Cell(0, 1).gridFloor);
  EXPECT_EQ(Cell(0, 1).GetGridKey(), "0_1");
  EXPECT_EQ(Cell(0, 1).gridFloor->transform()->position(), Vector3(0, 0, 50));
  EXPECT_EQ(GridData::GetGridKey(-3, 12), "-3_12");
}

// Channels are scaled by 255 and truncated: 0.999 gives 254.745 and so 254, 0.5 gives 127.5 and so
// 127. Alpha takes no part in the key.
TEST_F(LevelImageTest, ColourKeysRoundEachChannelDown) {
  EXPECT_EQ(GridLevelCreator::GetColorKey({1.0f, 165 / 255.0f, 0.0f, 0.5f}), "255_165_0");
  EXPECT_EQ(GridLevelCreator::GetColorKey({0.999f, 0.5f, 0.0039f, 1.0f}), "254_127_0");
  // Rounding down would turn a product that lands just below b into b - 1, so every byte value is
  // tried.
  for (int b = 0; b < 256; ++b)  // bytes read from an image come back exactly
    EXPECT_EQ(GridLevelCreator::GetColorKey(Rgba8{0, 0, static_cast<uint8_t>(b), 255}.ToColor()),
              "0_0_" + std::to_string(b));
}

TEST_F(LevelImageTest, BuildingKindsOfCellKinds) {
  const std::pair<LevelCubeType, buildingType> table[] = {
      {LevelCubeType::none, buildingType::unknow},
      {LevelCubeType::group1, buildingType::unknow},
      {LevelCubeType::group2, buildingType::ticket},
      {LevelCubeType::group3, buildingType::coffee},
      {LevelCubeType::group4, buildingType::baloon},
      {LevelCubeType::group5, buildingType::bear},
      {LevelCubeType::group6, buildingType::cangKu},
      {LevelCubeType::group7, buildingType::muma},
      {LevelCubeType::group8, buildingType::motianlun},
      {LevelCubeType::groupFollow, buildingType::unknow},
  };
  for (auto [cell, building] : table)
    EXPECT_EQ(GridData::GetBuildingType(cell), building) << ToString(cell);
}

TEST_F(LevelImageTest, BuildingCellsStartOpenOnceTheirBuildingWasUnlocked) {
  MakeConfig();
  // The first string is the upper row, z 1: f is at 0_1, W at 1_1 and T at 3_1.
  Build({"fW.T", "S..."});
  EXPECT_FALSE(Cell(1, 1).IsUnlocked);  // warehouse, first play
  EXPECT_FALSE(Cell(0, 1).IsUnlocked);  // covered
  EXPECT_TRUE(Cell(3, 1).IsUnlocked);   // the ticket booth is always open
  EXPECT_TRUE(Cell(0, 0).IsUnlocked);

  player->SetBuildingUnlock(buildingType::cangKu);
  // These cells are constructed on their own, after the unlock, so they show what a cell takes
  // from the saved progress without a map. The covered cell stays closed here, since it is the map
  // that opens it along with its building.
  EXPECT_TRUE(GridData(1, 1, LevelCubeType::group6).IsUnlocked);
  EXPECT_FALSE(GridData(1, 1, LevelCubeType::group3).IsUnlocked);
  EXPECT_FALSE(GridData(0, 1, LevelCubeType::groupFollow).IsUnlocked);
}

// Levels count from 1, so the index is (level - 1) % 3: level 9 gives 8 % 3 = 2, which is "c".
// Zero and negative levels give the first image; a plain remainder for -4 would be -2, outside the
// list.
TEST(LevelFiles, LevelNumbersCycleThroughTheImages) {
  const std::vector<std::string> files = {"a", "b", "c"};
  const std::pair<int32_t, const char*> table[] = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "a"},
                                                   {7, "a"}, {9, "c"}, {0, "a"}, {-4, "a"}};
  for (auto [level, file] : table)
    EXPECT_EQ(RandomLevelCreator::GetLevelFile(files, level), file) << level;
  // With no images there is nothing to divide by, and the result is an empty name.
  EXPECT_EQ(RandomLevelCreator::GetLevelFile({}, 1), "");
}

}  // namespace
}  // namespace fg::testing
