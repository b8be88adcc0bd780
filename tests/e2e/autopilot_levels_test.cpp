// The autopilot plays the three shipped levels one after another from a fresh save, through the
// pointer only. Each rebuild keeps the money, the building records and the level number and
// starts the park without queues, gold stacks or visitors; a second run on the same save
// resumes at level 4, built from the first image again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fairground.h"
#include "support/saved_park_scene.h"
#include "support/temp_dir.h"

// Under AddressSanitizer the three levels cost over a minute of wall time: this test runs in
// the release suite only (the sanitizer suite still plays level 1 with the autopilot through
// `fairground run --autopilot`, in ParkCommand).
#if defined(__SANITIZE_ADDRESS__)
#define FG_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FG_UNDER_ASAN 1
#endif
#endif

namespace fg::testing {
namespace {

// The three levels take some 1,000 s of game time (760 to 1,170 s over seeds 1 to 20, level 1
// most of it); the bound leaves room for a change of balance, not for a stuck autopilot.
constexpr double kThreeLevelsBound = 2400.0;
// Level 3 from a fresh save, every cell to open: 935 to 1,212 s over seeds 1 to 8. Its park is
// the widest: a walk across it takes over 30 s.
constexpr double kLevelThreeBound = 1600.0;

struct AutopilotPark : SavedParkScene {
  explicit AutopilotPark(const std::string& path) : SavedParkScene(path) {}
  void Step() {
    pilot.BeforeFrame();
    runtime.Step(1.0f / 60.0f);
    tally.Observe();
    bounds.Observe();
  }
  Autopilot pilot{runtime};
  PlayTally tally{runtime};
  // What a report's run reads: only when each level began and ended.
  PlayTally bounds{runtime, PlayTally::Reading::kLevelBounds};
};

// The bounds-only tally finds the levels the full one does, begun and ended at the same times,
// and nothing else of them.
void ExpectSameBounds(const PlayTally& full, const PlayTally& bounds) {
  ASSERT_EQ(bounds.levels().size(), full.levels().size());
  for (size_t i = 0; i < full.levels().size(); ++i) {
    const LevelTally& a = full.levels()[i];
    const LevelTally& b = bounds.levels()[i];
    EXPECT_EQ(b.level, a.level);
    EXPECT_EQ(b.startedAt, a.startedAt);
    EXPECT_EQ(b.endedAfter, a.endedAfter);
    EXPECT_TRUE(b.opened.empty() && b.levelled.empty() && b.earned == 0 && b.served == 0);
  }
}

// The level of every open building, by kind.
std::map<buildingType, int32_t> BuildingLevels() {
  std::map<buildingType, int32_t> levels;
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return levels;
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) levels[shop->bType] = shop->level();
  if (registry->cangku) levels[buildingType::cangKu] = registry->cangku->level();
  return levels;
}

int32_t Visitors(Runtime& runtime) {
  int32_t n = 0;
  runtime.ForEachObject([&](GameObject& go) { n += go.GetComponent<NpcAI>() != nullptr; });
  return n;
}

// Under seed 14 the worker once stepped off the coffee stand's level-up plate in level 2 straight
// into the stand and stayed there among its walls.
class AutopilotThreeLevels : public ::testing::TestWithParam<uint32_t> {};

TEST_P(AutopilotThreeLevels, PlaysThreeLevelsAndTheSaveResumesAtTheFourth) {
#ifdef FG_UNDER_ASAN
  GTEST_SKIP() << "release only: over a minute under AddressSanitizer";
#endif
  TempDir dir;
  const std::string save = dir.File("save.db");
  {
    RandomHelper::SetSeed(GetParam());
    AutopilotPark park(save);
    const auto maxFrames = static_cast<int64_t>(kThreeLevelsBound * 60.0);
    int32_t money = 0;
    std::map<buildingType, int32_t> levels;
    Ref<Transform> root;
    int32_t rebuilds = 0;
    for (int64_t frame = 0; frame < maxFrames; ++frame) {
      park.Step();
      ASSERT_NE(LevelInfoConfig::instance, nullptr);
      const int32_t number = LevelInfoConfig::instance->info.LevelNum;
      if (park.tally.endedLevels() == 3 && number == 4) break;
      // A new level number and a new root: the park was rebuilt this frame.
      const Transform* now = LevelInfoConfig::levelRoot.get();
      if (number > rebuilds + 1 && now && now != root.get()) {
        // Let its buildings register, then look.
        ++rebuilds;
        for (int i = 0; i < 5; ++i) park.Step();
        SCOPED_TRACE("level " + std::to_string(number));
        EXPECT_EQ(number, rebuilds + 1);
        EXPECT_EQ(park.store->GetInt("LevelNum"), number);
        EXPECT_EQ(PlayerData::instance->GoldPoint, money) << "money survives the rebuild";
        EXPECT_EQ(BuildingLevels(), levels) << "so do the buildings and their levels";
        EXPECT_EQ(Visitors(park.runtime), 0);
        BuildingManager* registry = BuildingManager::instance.get();
        ASSERT_NE(registry, nullptr);
        for (const Ref<ShopBuilding>& shop : registry->shopList) {
          ASSERT_TRUE(shop);
          EXPECT_EQ(shop->goldTR ? shop->goldTR->getGoldStackNum() : 0, 0) << ToString(shop->bType);
          for (const Ref<NPCLine>& line : shop->npcLineList)
            EXPECT_EQ(line ? line->GetNPCLineCount() : 0, 0) << ToString(shop->bType);
        }
        EXPECT_GT(park.pilot.nextLevelTaps(), 0);
      }
      root = LevelInfoConfig::levelRoot;
      money = PlayerData::instance ? PlayerData::instance->GoldPoint : 0;
      levels = BuildingLevels();
    }
    EXPECT_EQ(rebuilds, 2) << "the rebuilds into levels 2 and 3 were looked at";
    const std::vector<LevelTally>& tallies = park.tally.levels();
    ASSERT_GE(tallies.size(), 3u) << park.tally.Summary();
    EXPECT_EQ(park.tally.endedLevels(), 3) << park.tally.Summary();
    EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 4) << park.tally.Summary();
    EXPECT_LT(park.runtime.time(), kThreeLevelsBound);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tallies[i].level, i + 1);
    // Level 1 opens every cell of its park; the later ones start with the buildings open.
    EXPECT_FALSE(tallies[0].opened.empty()) << park.tally.Summary();
    EXPECT_GT(tallies[0].earned, 0);
    EXPECT_GT(tallies[0].served, 0);
    ExpectSameBounds(park.tally, park.bounds);
  }
  AutopilotPark again(save);
  again.runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 4);
  GameObject* level = RandomLevelCreator::createdLevel.get();
  auto* reader = level ? level->GetComponent<GridLevelCreator>() : nullptr;
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->textruePath, "Game/levels/level01") << "(4 - 1) mod 3 = the first image";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotThreeLevels, ::testing::Values(3u, 14u),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// Level 3 played first, as `fairground run --level 3` does on a new save: every cell is still to
// open, the balloon stand's pad at the far end of the park from the others.
TEST(AutopilotEndToEnd, EndsLevelThreeFromAFreshSave) {
#ifdef FG_UNDER_ASAN
  GTEST_SKIP() << "release only: over a minute under AddressSanitizer";
#endif
  TempDir dir;
  RandomHelper::SetSeed(1);
  AutopilotPark park(dir.File("save.db"));
  ASSERT_NE(LevelInfoConfig::instance, nullptr);
  LevelInfoConfig::instance->info.LevelNum = 3;
  const auto maxFrames = static_cast<int64_t>(kLevelThreeBound * 60.0);
  for (int64_t frame = 0; frame < maxFrames && park.tally.endedLevels() == 0; ++frame) park.Step();
  ASSERT_EQ(park.tally.levels().size(), 1u) << park.tally.Summary();
  const LevelTally& level = park.tally.levels().front();
  EXPECT_EQ(level.level, 3);
  EXPECT_TRUE(level.ended()) << park.tally.Summary();
  ExpectSameBounds(park.tally, park.bounds);
  std::vector<std::string> opened;
  for (const LevelTally::Mark& mark : level.opened)
    if (mark.what.rfind("covered", 0) != 0) opened.push_back(mark.what.substr(0, mark.what.rfind(' ')));
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"Ferris wheel", "balloon stand", "bear stand",
                                               "carousel", "coffee stand", "warehouse"}))
      << park.tally.Summary();
}

}  // namespace
}  // namespace fg::testing
