// A level played to its end through the pointer on a fresh save: gather the garbage, unload it
// at the station, tap the next-level button; the next park is built from the next image with
// its own garbage, the money kept, and a second run on the same save starts at the new level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fairground.h"
#include "support/saved_park_scene.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

struct EndingPark : SavedParkScene {
  explicit EndingPark(const std::string& path) : SavedParkScene(path) { player.Frames(30); }
  HeadlessPlayer player{runtime};

  // What the level label says.
  std::string LevelLabel() const {
    auto* label = runtime.FindFirstComponent<LevelNumUI>();
    return label && label->levelText ? label->levelText->text() : "";
  }
};

TEST(LevelEndEndToEnd, TheLastPieceEndsTheLevelAndTheButtonBuildsTheNextPark) {
  TempDir dir;
  const std::string save = dir.File("save.db");
  {
    RandomHelper::SetSeed(5);
    EndingPark park(save);
    HeadlessPlayer& p = park.player;
    ASSERT_NE(LevelInfoConfig::instance, nullptr);
    EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 1);
    EXPECT_EQ(park.LevelLabel(), "LEVEL1");
    // The level's progress bar: three empty segments (the park fills none).
    auto* bar = park.runtime.FindFirstComponent<LevelLayerUI>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->progressUIS.size(), 3u);
    EXPECT_EQ(bar->GetComponent<RectSize>()->size.x, 400.0f);
    for (const Ref<LevelProgress>& segment : bar->progressUIS)
      EXPECT_EQ(segment->img->fillAmount(), 0.0f);
    const size_t pieces = p.Garbage().size();
    ASSERT_GE(pieces, 4u);
    EXPECT_EQ(p.NextButton(), nullptr);
    ASSERT_TRUE(p.GatherGarbage());
    EXPECT_EQ(p.BagCount(), static_cast<int32_t>(pieces));
    EXPECT_EQ(p.NextButton(), nullptr) << "pieces in the bag keep the level going";
    ASSERT_TRUE(p.UnloadGarbage());
    p.Seconds(1.0f);
    ASSERT_NE(p.NextButton(), nullptr);
    EXPECT_TRUE(LevelInfoConfig::instance->info.IsLevelEnd);
    p.Seconds(2.5f);  // pressable now, and the celebration plays in the park
    bool celebrated = false;
    for (MeshRenderer* m :
         LevelInfoConfig::levelRoot->gameObject()->GetComponentsInChildren<MeshRenderer>())
      celebrated = celebrated || m->mesh == "confetti_burst";
    EXPECT_TRUE(celebrated);
    Transform* oldRoot = LevelInfoConfig::levelRoot.get();
    ASSERT_TRUE(p.PressNextLevel());
    p.Frames(10);
    EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 2);
    EXPECT_EQ(park.LevelLabel(), "LEVEL2");
    EXPECT_FALSE(LevelInfoConfig::instance->info.IsLevelEnd);
    EXPECT_NE(LevelInfoConfig::levelRoot.get(), oldRoot);
    EXPECT_EQ(p.Garbage().size(), pieces) << "the new park has its own garbage";
    EXPECT_EQ(p.BagCount(), 0);
  }
  EndingPark again(save);
  EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 2);
  EXPECT_EQ(again.LevelLabel(), "LEVEL2");
}

}  // namespace
}  // namespace fg::testing
